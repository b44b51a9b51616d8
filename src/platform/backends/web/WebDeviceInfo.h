// Device information in a browser: the window's own answers (screen, safe area,
// graphics) with the browser's for the rest: reachability from navigator.onLine, a
// touch screen as a handheld, the processor count and memory the browser reports, and
// an installation id kept in local storage.
#pragma once

#include "platform/system/Device.h"

namespace reef {

class WebDeviceInfo final : public DeviceInfo {
public:
    explicit WebDeviceInfo(const DeviceInfo& window) : window_(window) {}

    Vector2Int screenSize() const override { return window_.screenSize(); }
    Rect safeArea() const override { return window_.safeArea(); }
    float dpi() const override { return window_.dpi(); }
    std::string graphicsDeviceName() const override { return window_.graphicsDeviceName(); }
    int maxTextureSize() const override { return window_.maxTextureSize(); }

    NetworkReachability internetReachability() const override;
    std::string deviceUniqueIdentifier() const override;
    std::string deviceModel() const override;
    std::string operatingSystem() const override;
    int processorCount() const override;
    int systemMemorySizeMB() const override;
    DeviceType deviceType() const override;
    int processorFrequencyMHz() const override { return -1; }

    // A phone or tablet: a coarse pointer (a finger) is the main one.
    static bool IsTouchDevice();

private:
    const DeviceInfo& window_;
};

}  // namespace reef
