// One step of the progression ladder: a fish, blade or map and the heads it needs.
#pragma once

#include <string>

namespace reef {

struct ProgressUnlockItem {
    // Values of `type` (the shop item kinds).
    static constexpr int Fish = 0, Blade = 1, Map = 2;

    std::string id;  // empty: the first eligible item of this kind
    int type = Fish;
    int fragmentRequire = 0;

    bool hasId() const { return !id.empty(); }
    bool operator==(const ProgressUnlockItem&) const = default;
};

}  // namespace reef
