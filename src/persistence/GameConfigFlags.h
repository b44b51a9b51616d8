// The developer screen's three switches, kept as integer preferences (on when above 0):
// ads shown at all, the in-match input buttons, and the theme that turns every bot into
// the fish "Wobbo". Setting one stores 1 or 0 without flushing the store.
#pragma once

#include <string>

namespace reef {

struct GameConfigFlags {
    // Texts made once: the theme switch is read at every bot's spawn.
    static inline const std::string EnableAdsKey = "GameConfig_EnableAds";
    static inline const std::string EnableUIKey = "GameConfig_EnableUI";
    static inline const std::string EnableTansyKey = "GameConfig_EnableTansy";

    static bool EnableAds();
    static void SetEnableAds(bool value);
    static bool EnableUI();
    static void SetEnableUI(bool value);
    static bool EnableTansy();
    static void SetEnableTansy(bool value);
};

}  // namespace reef
