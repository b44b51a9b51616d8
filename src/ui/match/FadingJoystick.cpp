#include "ui/match/FadingJoystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

void FadingJoystick::Start() {
    zone_ = GetComponent<RectTransform>();
    RectTransform* bg = Background();
    if (!bgCanvasGroup && bg) {
        bgCanvasGroup = bg->gameObject().GetComponent<CanvasGroup>();
        if (!bgCanvasGroup) bgCanvasGroup = bg->gameObject().AddComponent<CanvasGroup>();
    }
    if (bgCanvasGroup) bgCanvasGroup->alpha = PercentFade;
}

bool FadingJoystick::OnPointerDown(PointerEventData& e) {
    RectTransform* zone = zone_ ? zone_ : GetComponent<RectTransform>();
    RectTransform* bg = Background();
    if (zone && bg && bg != zone) {
        // The background sits at the zone's lower left corner plus its anchored position.
        Vector2 local = zone->ScreenToLocal(e.position) - Vector2{zone->rect().x, zone->rect().y};
        bg->SetAnchor({0, 0});
        bg->anchoredPosition = local;
        placedByPress_ = true;
        // Laid out now, so this very press reads against the background's new place.
        bg->ComputeLayout(zone->rect(), zone->worldMatrix(), zone->layoutFrame());
    }
    if (bgCanvasGroup) bgCanvasGroup->alpha = 1;
    bool taken = VirtualJoystick::OnPointerDown(e);
    if (onPressed) onPressed();
    return taken;
}

void FadingJoystick::LateUpdate() {
    RectTransform* zone = zone_;
    RectTransform* bg = background;
    // A screen turned while the stick is held is seen once it is let go.
    if (!zone || !bg || bg == zone || isOnHandle) return;
    const Rect area = zone->rect();
    const Vector2 size{area.width, area.height};
    if (size == zoneSize_) return;
    zoneSize_ = size;
    if (!placedByPress_) return;
    // Within the zone (centred where the zone is the narrower), measured from its lower
    // left corner as the press placed it.
    const Rect own = bg->rect();
    auto keep = [](float at, float low, float high, float length) {
        return low <= high ? std::clamp(at, low, high) : length / 2;
    };
    bg->anchoredPosition = {keep(bg->anchoredPosition.x, own.width * bg->pivot.x, size.x - own.width * (1 - bg->pivot.x), size.x),
                            keep(bg->anchoredPosition.y, own.height * bg->pivot.y, size.y - own.height * (1 - bg->pivot.y), size.y)};
}

void FadingJoystick::OnPointerUp(PointerEventData& e) {
    if (bgCanvasGroup) bgCanvasGroup->alpha = PercentFade;
    VirtualJoystick::OnPointerUp(e);
}

}  // namespace reef::ui
