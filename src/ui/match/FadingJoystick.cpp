#include "ui/match/FadingJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

void FadingJoystick::Start() {
    RectTransform* bg = Background();
    if (!bgCanvasGroup && bg) {
        bgCanvasGroup = bg->gameObject().GetComponent<CanvasGroup>();
        if (!bgCanvasGroup) bgCanvasGroup = bg->gameObject().AddComponent<CanvasGroup>();
    }
    if (bgCanvasGroup) bgCanvasGroup->alpha = PercentFade;
}

bool FadingJoystick::OnPointerDown(PointerEventData& e) {
    RectTransform* zone = GetComponent<RectTransform>();
    RectTransform* bg = Background();
    if (zone && bg && bg != zone) {
        // The background sits at the zone's lower left corner plus its anchored position.
        Vector2 local = zone->ScreenToLocal(e.position) - Vector2{zone->rect().x, zone->rect().y};
        bg->SetAnchor({0, 0});
        bg->anchoredPosition = local;
        // Laid out now, so this very press reads against the background's new place.
        bg->ComputeLayout(zone->rect(), zone->worldMatrix(), zone->layoutFrame());
    }
    if (bgCanvasGroup) bgCanvasGroup->alpha = 1;
    bool taken = VirtualJoystick::OnPointerDown(e);
    if (onPressed) onPressed();
    return taken;
}

void FadingJoystick::OnPointerUp(PointerEventData& e) {
    if (bgCanvasGroup) bgCanvasGroup->alpha = PercentFade;
    VirtualJoystick::OnPointerUp(e);
}

}  // namespace reef::ui
