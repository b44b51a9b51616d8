// Device information for headless runs: a fixed screen, the process locale, and
// reachability from the route-table probe when one is given (else "not reachable").
#pragma once

#include "platform/system/Device.h"

namespace reef {

class NetworkProbe;

class HeadlessDeviceInfo final : public DeviceInfo {
public:
    explicit HeadlessDeviceInfo(Vector2Int screen = {1280, 720}, const NetworkProbe* probe = nullptr)
        : screen_(screen), probe_(probe) {}

    Vector2Int screenSize() const override { return screen_; }
    Rect safeArea() const override {
        return {0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)};
    }
    float dpi() const override { return 96; }
    NetworkReachability internetReachability() const override;
    std::string graphicsDeviceName() const override { return "headless"; }

private:
    Vector2Int screen_;
    const NetworkProbe* probe_;
};

}  // namespace reef
