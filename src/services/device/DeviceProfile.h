// Profile ranges from the hardware score, and the quality each range draws at.
#pragma once

#include "platform/render/RenderQuality.h"
#include "services/device/HardwareTypes.h"

namespace reef {

class DeviceProfile {
public:
    // The phone build profiles Android by score; any other platform answers Unknow
    // (the quality choice's Auto scores every platform, see QualitySettings).
    static ProfileRange GetDeviceProfile();
    static ProfileRange GetDeviceProfileForAndroid();
    static ProfileRange GetDeviceProfileForiOS() { return ProfileRange::Unknow; }
    // > 250 VeryHigh, > 170 High, > 150 Mid, > 120 Low, else VeryLow.
    static ProfileRange GetDeviceProfileByScore(float score);

    // The renderer's settings of a range; `current` for Unidentified and Unknow.
    static RenderQuality QualityFor(ProfileRange profileRange, const RenderQuality& current);
    // Applies QualityFor to the renderer.
    static void SetQualitySetting(ProfileRange profileRange);

    static bool IsAndroid() { return false; }
};

}  // namespace reef
