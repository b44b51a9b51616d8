// The safe_area setting ("L,T,R,B" pixel insets of a simulated notch): parsed, then
// applied to a few screens. An accepted text must give four insets in range, and the
// rectangle left over must lie inside the screen.
#include <string_view>

#include "FuzzSupport.h"
#include "services/screen/NotchScreenUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<reef::SafeAreaInsets> insets = reef::NotchScreenUtils::ParseInsets(text);
    if (!insets) return 0;
    for (int v : {insets->left, insets->top, insets->right, insets->bottom}) FUZZ_CHECK(v >= 0 && v <= 10000);
    for (reef::Vector2Int screen : {reef::Vector2Int{1280, 720}, reef::Vector2Int{1080, 1920}, reef::Vector2Int{1, 1}}) {
        reef::Rect r = reef::NotchScreenUtils::Apply(screen, *insets);
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0);
        FUZZ_CHECK(r.x + r.width <= static_cast<float>(screen.x) + 0.5f);
        FUZZ_CHECK(r.y + r.height <= static_cast<float>(screen.y) + 0.5f);
    }
    return 0;
}
