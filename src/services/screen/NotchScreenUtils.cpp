/*
 * Compares the device's safe area with its screen size, and turns a text of four insets into a
 * rectangle of the same kind. ParseInsets checks the text and Apply subtracts the result from a
 * screen size, clamping insets larger than the screen.
 */
#include "services/screen/NotchScreenUtils.h"

#include <algorithm>
#include <charconv>

#include "platform/system/Device.h"

namespace reef {

Vector2 NotchScreenUtils::GetAreaSafe() {
    DeviceInfo* device = DeviceInfo::Current();
    if (!device) return {0, 0};
    Rect safe = device->safeArea();
    return {safe.width, safe.height};
}

bool NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton screenOrientaton) {
    DeviceInfo* device = DeviceInfo::Current();
    if (!device) return false;
    Vector2Int screen = device->screenSize();
    Vector2 safe = GetAreaSafe();
    if (screenOrientaton == NotchScreenOrientaton::Portrait) return safe.y < static_cast<float>(screen.y);
    return safe.x < static_cast<float>(screen.x);
}

std::optional<SafeAreaInsets> NotchScreenUtils::ParseInsets(std::string_view text) {
    int values[4] = {};
    size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        while (at < text.size() && text[at] == ' ') ++at;
        const char* begin = text.data() + at;
        const char* end = text.data() + text.size();
        // from_chars skips no blanks and stops at the first character that is not part of the
        // number, hence the blank-skipping loops around it. It fails on empty text, which is how
        // an empty setting yields none.
        auto [ptr, ec] = std::from_chars(begin, end, values[i]);
        if (ec != std::errc() || ptr == begin || values[i] < 0 || values[i] > 10000) return std::nullopt;
        at = static_cast<size_t>(ptr - text.data());
        while (at < text.size() && text[at] == ' ') ++at;
        if (i < 3) {
            if (at >= text.size() || text[at] != ',') return std::nullopt;
            ++at;
        }
    }
    // Text left after the fourth number refuses the whole setting, so "1,2,3,4,5" gives none.
    if (at != text.size()) return std::nullopt;
    return SafeAreaInsets{values[0], values[1], values[2], values[3]};
}

Rect NotchScreenUtils::Apply(Vector2Int screen, const SafeAreaInsets& insets) {
    float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // On a screen 1000 wide, insets of 50 and 30 leave 920; a left inset of 1200 is cut to 1000
    // and the width ends at 0.
    float left = std::min(static_cast<float>(insets.left), w);
    float top = std::min(static_cast<float>(insets.top), h);
    float width = std::max(0.0f, w - left - static_cast<float>(insets.right));
    float height = std::max(0.0f, h - top - static_cast<float>(insets.bottom));
    return {left, top, width, height};
}

}  // namespace reef
