// Measures the screen's safe area (the part clear of notches and rounded corners), and
// reads the desktop's simulated notch: `--set safe_area=L,T,R,B` insets the safe area of
// a window by that many pixels on each side, so a desktop run can be laid out like a
// notched phone.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace reef {

enum class NotchScreenOrientaton { Landscape = 0, Portrait = 1 };

struct SafeAreaInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class NotchScreenUtils {
public:
    // Width and height of the screen's safe area, in pixels (the whole screen without a device).
    static Vector2 GetAreaSafe();
    // Portrait: the safe height is below the screen height; landscape: the safe width.
    static bool IsNotchScreen(NotchScreenOrientaton screenOrientaton);

    // "L,T,R,B": four whole numbers of pixels, 0 to 10000, spaces allowed around them;
    // empty text: none; anything else is refused (none).
    static std::optional<SafeAreaInsets> ParseInsets(std::string_view text);
    // The screen rectangle less the insets (top-left origin), never smaller than nothing.
    static Rect Apply(Vector2Int screen, const SafeAreaInsets& insets);
};

}  // namespace reef
