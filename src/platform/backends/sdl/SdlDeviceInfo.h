// Device information on the desktop: the window's drawable size is the screen, the
// whole window is the safe area, the renderer names the graphics device.
#pragma once

#include "platform/system/Device.h"

namespace reef {

class SdlWindow;
class NetworkProbe;

class SdlDeviceInfo final : public DeviceInfo {
public:
    SdlDeviceInfo(const SdlWindow& window, const NetworkProbe* probe) : window_(window), probe_(probe) {}

    Vector2Int screenSize() const override;
    Rect safeArea() const override;
    float dpi() const override;
    NetworkReachability internetReachability() const override;
    // The SDL renderer, with the OpenGL renderer's own name when it runs on OpenGL.
    std::string graphicsDeviceName() const override;
    int maxTextureSize() const override;

private:
    const SdlWindow& window_;
    const NetworkProbe* probe_;
};

}  // namespace reef
