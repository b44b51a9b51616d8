/*
 * Turns a pointer position over the background rectangle into a deflection and places the handle
 * to match; the press sets the flag that OnDrag requires, and the release clears it.
 */
#include "platform/ui/VirtualJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace reef::ui {

RectTransform* VirtualJoystick::Background() const { return background ? background : GetComponent<RectTransform>(); }

bool VirtualJoystick::OnPointerDown(PointerEventData& e) {
    isOnHandle = true;
    OnDrag(e);
    return true;
}

void VirtualJoystick::OnDrag(PointerEventData& e) {
    RectTransform* bg = Background();
    if (!bg || !isOnHandle) return;
    Vector2 local = bg->ScreenToLocal(e.position) - bg->rect().center();
    Vector2 radius{bg->rect().width * 0.5f, bg->rect().height * 0.5f};
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 in{local.x / radius.x, local.y / radius.y};
    if (axisOptions == AxisOptions::Horizontal) in.y = 0;
    if (axisOptions == AxisOptions::Vertical) in.x = 0;
    float m = in.Magnitude();
    // Caps the length, not each axis: 1.5 radii right and 2 up has length 2.5 and becomes (0.6,
    // 0.8), so diagonals are no stronger than straight pushes.
    if (m > 1) in = in / m;
    else if (m < deadZone) in = {0, 0};
    input_ = in;
    if (handle) handle->anchoredPosition = {in.x * radius.x * handleRange, in.y * radius.y * handleRange};
}

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    input_ = {0, 0};
    isOnHandle = false;
    if (handle) handle->anchoredPosition = {0, 0};
}

}  // namespace reef::ui
