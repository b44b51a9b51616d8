/*
 * Reduces keyboard and controller state to one steering direction and one rush flag, and decides
 * whether the pointer steers instead. Nothing is stored between calls, so the results depend on
 * the input and settings at that moment.
 */
#include "match/DesktopControls.h"

#include <string>

#include "persistence/Settings.h"
#include "persistence/WebCommunication.h"
#include "platform/system/Input.h"

namespace reef {

Vector2 DesktopControls::Direction(const Input& input) {
    Vector2 dir{0, 0};
    if (input.GetKey(Key::Left) || input.GetKey(Key::A)) dir.x -= 1;
    if (input.GetKey(Key::Right) || input.GetKey(Key::D)) dir.x += 1;
    if (input.GetKey(Key::Up) || input.GetKey(Key::W)) dir.y += 1;
    if (input.GetKey(Key::Down) || input.GetKey(Key::S)) dir.y -= 1;
    // The stick counts only when the keys add up to zero, which includes opposite keys held
    // together.
    if (dir.SqrMagnitude() == 0) dir = input.GetAnyStick(GamepadStick::Left);
    // Diagonal keys (1, 1) become about (0.71, 0.71), so they steer no harder than one key. A
    // half-pushed stick is stretched to full length too.
    return dir.SqrMagnitude() > 0 ? dir.Normalized() : Vector2{0, 0};
}

bool DesktopControls::RushHeld(const Input& input) {
    if (input.GetKey(Key::Space) || input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift)) return true;
    for (int c = 0; c < kMaxControllers; ++c) {
        if (!input.IsControllerConnected(c)) continue;
        if (input.GetButton(c, GamepadButton::South)) return true;
        if (input.GetAxis(c, GamepadAxis::RightTrigger) >= kTriggerPressed) return true;
    }
    return false;
}

bool DesktopControls::UseMouseControl(bool webBuild, bool mobileDevice, std::string_view setting) {
    if (webBuild && !mobileDevice) return true;
    std::string lower(setting);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "on" || lower == "true" || lower == "yes" || lower == "1";
}

bool DesktopControls::UseMouseControl() {
    // The web-host flow steers by pointer unless the page runs on a phone or tablet.
    WebCommunication* web = WebCommunication::InWebFlow();
    // The null test comes first, so IsMobile is asked only in the web flow.
    return UseMouseControl(web != nullptr, web && web->IsMobile(), Settings::Current().Get("mouse_control"));
}

}  // namespace reef
