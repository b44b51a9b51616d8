/*
 * Turns a hardware score into a profile range and a range into render settings. Data runs one way:
 * HardwareInfo gives the score, GetDeviceProfileByScore picks the range, QualityFor builds the
 * settings, and SetQualitySetting makes them current.
 */
#include "services/device/DeviceProfile.h"

#include "platform/core/Log.h"
#include "services/device/HardwareInfo.h"

namespace reef {

ProfileRange DeviceProfile::GetDeviceProfile() {
    return IsAndroid() ? GetDeviceProfileForAndroid() : ProfileRange::Unknow;
}

// Initialize does its work only once, so the score is computed again here to take in later changes
// to the configuration.
ProfileRange DeviceProfile::GetDeviceProfileForAndroid() {
    HardwareInfo* info = HardwareInfo::Instance();
    if (!info) return ProfileRange::Unknow;
    info->Initialize();
    info->CalculateHardwareScore();
    return GetDeviceProfileByScore(info->userHardwareScore());
}

// The bounds are exclusive and tested from the top down: 250 is High, 160 is Mid, and 120 is
// VeryLow.
ProfileRange DeviceProfile::GetDeviceProfileByScore(float score) {
    if (score > 250) return ProfileRange::VeryHigh;
    if (score > 170) return ProfileRange::High;
    if (score > 150) return ProfileRange::Mid;
    if (score > 120) return ProfileRange::Low;
    return ProfileRange::VeryLow;
}

RenderQuality DeviceProfile::QualityFor(ProfileRange profileRange, const RenderQuality& current) {
    RenderQuality q = current;
    switch (profileRange) {
        case ProfileRange::VeryLow: q = {0.5f, 120, false, false, 30}; break;
        case ProfileRange::Low: q = {0.75f, 250, false, false, 60}; break;
        case ProfileRange::Mid: q = {0.85f, 600, true, false, 60}; break;
        case ProfileRange::High: q = {1.0f, 1500, true, true, 60}; break;
        // A particle budget of -1 means no limit; SetQualitySetting logs any negative budget as
        // "all".
        case ProfileRange::VeryHigh: q = {1.0f, -1, true, true, 60}; break;
        default: break;  // Unidentified, Unknow: unchanged
    }
    return q;
}

void DeviceProfile::SetQualitySetting(ProfileRange profileRange) {
    RenderQuality q = QualityFor(profileRange, RenderQuality::Current());
    RenderQuality::SetCurrent(q);
    // Four characters keep two decimals of the scale: "0.750000" becomes "0.75".
    Log::Info(std::string("[Quality] ") + ProfileRangeName(profileRange) + ": render scale " + std::to_string(q.renderScale).substr(0, 4) +
              ", particles " + (q.particleBudget < 0 ? std::string("all") : std::to_string(q.particleBudget)) +
              ", shadows " + (q.shadows ? "on" : "off") + ", glow " + (q.glow ? "on" : "off") + ", " +
              std::to_string(q.frameRateCap) + " fps");
}

}  // namespace reef
