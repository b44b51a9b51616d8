/*
 * Turns two text settings into optional overrides, then answers as a device that prefers them. An
 * empty optional means the wrapped device's own answer stands, and a simulated safe area can only
 * shrink the real one.
 */
#include "DeviceOverrides.h"

#include <algorithm>

#include "persistence/Settings.h"
#include "platform/core/Log.h"

namespace reef {

bool DeviceOverrides::FromSettings(std::optional<NetworkReachability>& reachability,
                                   std::optional<SafeAreaInsets>& insets) {
    // The caller passes in empty optionals: "auto", an empty value or an unknown word leaves
    // reachability untouched, so a value already there would count as set.
    const Settings& settings = Settings::Current();
    std::string network = settings.Get("network");
    if (network == "online") reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (network == "offline") reachability = NetworkReachability::NotReachable;
    else if (network != "auto" && !network.empty())
        Log::Warning("[Settings] network must be auto, online or offline, not \"" + network + "\"; probing it");
    std::string safe = settings.Get("safe_area");
    if (!safe.empty()) {
        insets = NotchScreenUtils::ParseInsets(safe);
        if (!insets) Log::Warning("[Settings] safe_area must be four whole pixel counts L,T,R,B; the whole screen is used");
    }
    return reachability.has_value() || insets.has_value();
}

Rect DeviceOverrides::safeArea() const {
    if (!insets_) return inner_.safeArea();
    // The simulated notch cuts into the real safe area (the whole window on desktop).
    Rect real = inner_.safeArea();
    Vector2Int screen = inner_.screenSize();
    Rect cut = NotchScreenUtils::Apply(screen, *insets_);
    // The overlap of both rectangles: real 0,0 1000x500 and cut 50,0 900x480 give 50,0 900x480.
    // Without overlap the differences go negative, and the clamp makes the size 0.
    float x0 = std::max(real.x, cut.x), y0 = std::max(real.y, cut.y);
    float x1 = std::min(real.x + real.width, cut.x + cut.width), y1 = std::min(real.y + real.height, cut.y + cut.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace reef
