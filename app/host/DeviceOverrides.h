// The device as the game sees it after the `network` and `safe_area` settings: a
// forced reachability (online / offline instead of the probe's answer) and a simulated
// notch (safe-area insets in pixels). Everything else is the real device's answer.
#pragma once

#include <optional>

#include "platform/system/Device.h"
#include "services/screen/NotchScreenUtils.h"

namespace reef {

class DeviceOverrides final : public DeviceInfo {
public:
    DeviceOverrides(DeviceInfo& inner, std::optional<NetworkReachability> reachability,
                    std::optional<SafeAreaInsets> insets)
        : inner_(inner), reachability_(reachability), insets_(insets) {}

    // Reads the two settings (logging a value it cannot use); false when neither is set,
    // so the real device can be used as it is.
    static bool FromSettings(std::optional<NetworkReachability>& reachability, std::optional<SafeAreaInsets>& insets);

    Vector2Int screenSize() const override { return inner_.screenSize(); }
    Rect safeArea() const override;
    float dpi() const override { return inner_.dpi(); }
    SystemLanguage systemLanguage() const override { return inner_.systemLanguage(); }
    NetworkReachability internetReachability() const override {
        return reachability_ ? *reachability_ : inner_.internetReachability();
    }
    std::string deviceUniqueIdentifier() const override { return inner_.deviceUniqueIdentifier(); }
    std::string deviceModel() const override { return inner_.deviceModel(); }
    std::string operatingSystem() const override { return inner_.operatingSystem(); }
    int processorCount() const override { return inner_.processorCount(); }
    int systemMemorySizeMB() const override { return inner_.systemMemorySizeMB(); }
    std::string graphicsDeviceName() const override { return inner_.graphicsDeviceName(); }

    DeviceInfo& inner() const { return inner_; }

private:
    DeviceInfo& inner_;
    std::optional<NetworkReachability> reachability_;
    std::optional<SafeAreaInsets> insets_;
};

}  // namespace reef
