/*
 * Keeps one frame's input events beside the held state and the press and release edges drawn from
 * them. The backend calls BeginFrame, then feeds events through helpers that end in Push, where
 * the event is queued and the state changed. The game reads events() or the getters until the next
 * BeginFrame clears the queue and the edges; calling BeginFrame after the pushes would wipe them
 * unread. SetTextInputActive goes the other way, passing the game's request to the backend's hook.
 */
#include "platform/system/Input.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace reef {

namespace {
Input* g_input = nullptr;

// Must be tested before the cast to size_t, which would turn -1 into a huge index.
bool ValidController(int c) { return c >= 0 && c < kMaxControllers; }

// In the order of the Key enumeration.
constexpr const char* kKeyNames[] = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I",
    "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2",
    "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "Escape", "Enter", "Space",
    "Backspace", "Tab", "Delete", "Insert", "Left", "Right", "Up", "Down", "Home", "End",
    "PageUp", "PageDown", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash"};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only ASCII letters, so the match does not depend on the locale.
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}
}  // namespace

const char* KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : kKeyNames[0];
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < std::size(kKeyNames); ++i)
        if (SameLetters(name, kKeyNames[i])) return static_cast<Key>(i);
    return Key::Unknown;
}

Input* Input::Current() { return g_input; }
void Input::SetCurrent(Input* input) { g_input = input; }

Input::Input() {
    events_.reserve(256);
    // Room for ten touches and the mouse. Push stops at the same number, so this vector never has
    // to grow.
    pointers_.reserve(kMaxPointers + 1);
}

void Input::BeginFrame() {
    events_.clear();
    keysDown_.fill(false);
    keysUp_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    for (auto& c : controllers_) c.down.fill(false);
    backPressed_ = false;
}

void Input::RemovePointer(int id) {
    // The erase shifts later pointers down, so a result of FindPointer or GetPointer must not be
    // kept across it.
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
}

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// Queues the event first and then updates the state, which puts an added Back event after its
// cause. When the queue is full the event is lost to events(), but the state below still follows
// it, so a release is not missed and no key sticks.
void Input::Push(const InputEvent& e) {
    // Events beyond a generous frame budget are dropped rather than grown without end.
    if (events_.size() < 4096) events_.push_back(e);
    bool mousePointer = e.pointerKind == PointerKind::Mouse;
    // The type is tested as well because pointerKind defaults to Mouse, even in key and controller
    // events. A wheel event does not count, as its position field holds an amount.
    if (mousePointer && (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
                         e.type == InputEventType::PointerUp || e.type == InputEventType::PointerCancel))
        mouseSeen_ = true;
    switch (e.type) {
        case InputEventType::PointerDown:
            if (e.pointerKind == PointerKind::Mouse) {
                mousePosition_ = e.position;
                if (e.mouseButton >= 0 && e.mouseButton < 3) {
                    mouse_[static_cast<size_t>(e.mouseButton)] = true;
                    mouseDown_[static_cast<size_t>(e.mouseButton)] = true;
                }
                // Only the left button makes the mouse a pointer; the others stop here with just
                // their button state changed.
                if (e.mouseButton != 0) break;
            }
            // A second down for an id already held adds nothing, and neither does a touch beyond
            // the limit, though both events stay in the queue.
            if (!FindPointer(e.pointerId) && pointers_.size() < kMaxPointers + 1)
                pointers_.push_back({e.pointerId, e.pointerKind, e.position, true});
            break;
        case InputEventType::PointerMove:
            if (e.pointerKind == PointerKind::Mouse) mousePosition_ = e.position;
            // A mouse moving with no left button held has no entry here, so only mousePosition_
            // follows it.
            for (Pointer& p : pointers_)
                if (p.id == e.pointerId) p.position = e.position;
            break;
        case InputEventType::PointerUp:
        case InputEventType::PointerCancel:
            if (e.pointerKind == PointerKind::Mouse) {
                mousePosition_ = e.position;
                if (e.mouseButton >= 0 && e.mouseButton < 3) {
                    mouse_[static_cast<size_t>(e.mouseButton)] = false;
                    // A cancel also raises the release edge, so code waiting for the button to
                    // come up is not left hanging.
                    mouseUp_[static_cast<size_t>(e.mouseButton)] = true;
                }
                if (e.mouseButton != 0) break;
            }
            RemovePointer(e.pointerId);
            break;
        case InputEventType::KeyDown: {
            size_t i = Index(e.key);
            // The edge needs a key that was not held, so auto-repeat raises no new press. It must
            // be worked out before keys_ is set.
            if (!keys_[i]) keysDown_[i] = true;
            keys_[i] = true;
            if (e.key == Key::Escape && !e.repeat) {
                backPressed_ = true;
                InputEvent back;
                back.type = InputEventType::Back;
                if (events_.size() < 4096) events_.push_back(back);
            }
            break;
        }
        case InputEventType::KeyUp: {
            size_t i = Index(e.key);
            keys_[i] = false;
            keysUp_[i] = true;
            break;
        }
        case InputEventType::ButtonDown:
        case InputEventType::ButtonUp: {
            if (!ValidController(e.controller) || e.button >= GamepadButton::Count) break;
            auto& c = controllers_[static_cast<size_t>(e.controller)];
            size_t b = static_cast<size_t>(e.button);
            bool down = e.type == InputEventType::ButtonDown;
            // Only the change from released to pressed raises the edge, and with it the Back
            // event; a repeated down does neither.
            if (down && !c.buttons[b]) {
                c.down[b] = true;
                if (e.button == GamepadButton::Back) {
                    backPressed_ = true;
                    InputEvent back;
                    back.type = InputEventType::Back;
                    back.controller = e.controller;
                    if (events_.size() < 4096) events_.push_back(back);
                }
            }
            c.buttons[b] = down;
            break;
        }
        case InputEventType::AxisMotion:
            if (ValidController(e.controller) && e.axis < GamepadAxis::Count)
                controllers_[static_cast<size_t>(e.controller)].axes[static_cast<size_t>(e.axis)] =
                    std::clamp(e.value, -1.0f, 1.0f);
            break;
        case InputEventType::ControllerAdded:
        case InputEventType::ControllerRemoved:
            if (ValidController(e.controller)) {
                auto& c = controllers_[static_cast<size_t>(e.controller)];
                // A fresh record keeps buttons and axes of an earlier connection from carrying
                // over to the next controller in this slot.
                c = Controller{};
                c.connected = e.type == InputEventType::ControllerAdded;
            }
            break;
        // Wheel, Text and Back events change no state and reach the reader through events() alone.
        default:
            break;
    }
}

void Input::PushPointer(InputEventType type, int pointerId, Vector2 position, PointerKind kind, int mouseButton) {
    InputEvent e;
    e.type = type;
    e.pointerId = kind == PointerKind::Mouse ? kMousePointerId : pointerId;
    e.pointerKind = kind;
    e.position = position;
    e.mouseButton = mouseButton;
    // Taken before Push, which overwrites the stored position. A pointer at (100, 50) reported at
    // (110, 45) gives (10, -5); without a stored pointer, as on its first down, delta keeps its
    // default.
    if (const Pointer* p = FindPointer(e.pointerId)) e.delta = position - p->position;
    Push(e);
}

void Input::PushKey(Key key, bool down, bool repeat) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = key;
    e.repeat = repeat;
    // The modifiers are read before Push applies this key, so pressing LeftShift alone carries
    // shift false, and releasing it carries shift true.
    e.shift = GetKey(Key::LeftShift) || GetKey(Key::RightShift);
    e.ctrl = GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl);
    e.alt = GetKey(Key::LeftAlt) || GetKey(Key::RightAlt);
    Push(e);
}

void Input::PushButton(int controller, GamepadButton button, bool down) {
    InputEvent e;
    e.type = down ? InputEventType::ButtonDown : InputEventType::ButtonUp;
    e.controller = controller;
    e.button = button;
    Push(e);
}

void Input::PushAxis(int controller, GamepadAxis axis, float value) {
    InputEvent e;
    e.type = InputEventType::AxisMotion;
    e.controller = controller;
    e.axis = axis;
    e.value = value;
    Push(e);
}

void Input::PushText(const char* utf8) {
    InputEvent e;
    e.type = InputEventType::Text;
    // Copies at most 31 bytes. The last byte of the zeroed array is never written, so the text
    // stays terminated even when strncpy adds no NUL.
    std::strncpy(e.text, utf8 ? utf8 : "", sizeof(e.text) - 1);
    Push(e);
}

void Input::SetControllerConnected(int controller, bool connected) {
    InputEvent e;
    e.type = connected ? InputEventType::ControllerAdded : InputEventType::ControllerRemoved;
    e.controller = controller;
    Push(e);
}

// Keys and mouse buttons get release edges but no KeyUp or PointerUp events, so a reader of events
// alone sees only the pointer cancels. Controllers stay connected, and their buttons drop without
// an event.
void Input::ReleaseAll() {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i]) keysUp_[i] = true;
    keys_.fill(false);
    for (size_t i = 0; i < mouse_.size(); ++i)
        if (mouse_[i]) mouseUp_[i] = true;
    mouse_.fill(false);
    for (const Pointer& p : pointers_) {
        InputEvent e;
        e.type = InputEventType::PointerCancel;
        e.pointerId = p.id;
        e.pointerKind = p.kind;
        e.position = p.position;
        // Goes straight to the queue, since Push would erase from pointers_ while this loop walks
        // it.
        if (events_.size() < 4096) events_.push_back(e);
    }
    pointers_.clear();
    for (auto& c : controllers_) {
        c.buttons.fill(false);
        c.axes.fill(0);
    }
}

bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouse_[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[static_cast<size_t>(b)]; }

bool Input::IsControllerConnected(int c) const {
    return ValidController(c) && controllers_[static_cast<size_t>(c)].connected;
}

int Input::controllerCount() const {
    return static_cast<int>(std::count_if(controllers_.begin(), controllers_.end(),
                                          [](const Controller& c) { return c.connected; }));
}

bool Input::GetButton(int c, GamepadButton b) const {
    return ValidController(c) && b < GamepadButton::Count &&
           controllers_[static_cast<size_t>(c)].buttons[static_cast<size_t>(b)];
}

bool Input::GetButtonDown(int c, GamepadButton b) const {
    return ValidController(c) && b < GamepadButton::Count &&
           controllers_[static_cast<size_t>(c)].down[static_cast<size_t>(b)];
}

float Input::GetAxis(int c, GamepadAxis a) const {
    return ValidController(c) && a < GamepadAxis::Count ? controllers_[static_cast<size_t>(c)].axes[static_cast<size_t>(a)]
                                                        : 0.0f;
}

Vector2 Input::GetStick(int c, GamepadStick stick) const {
    GamepadAxis ax = stick == GamepadStick::Left ? GamepadAxis::LeftX : GamepadAxis::RightX;
    GamepadAxis ay = stick == GamepadStick::Left ? GamepadAxis::LeftY : GamepadAxis::RightY;
    Vector2 v{GetAxis(c, ax), -GetAxis(c, ay)};
    float m = v.Magnitude();
    // The upper limit keeps the divisor 1 - dz at 0.05 or more, whatever stickDeadZone is set to.
    float dz = std::clamp(stickDeadZone, 0.0f, 0.95f);
    // Also keeps a centred stick, where m is 0, from reaching the division by m.
    if (m <= dz) return {};
    // With a dead zone of 0.2, a deflection of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. A raw corner
    // of (1, 1) has length 1.41 and would give about 1.52, hence the cap at 1.
    float scaled = std::min(1.0f, (m - dz) / (1 - dz));
    return v * (scaled / m);
}

Vector2 Input::GetAnyStick(GamepadStick stick) const {
    Vector2 best;
    for (int c = 0; c < kMaxControllers; ++c) {
        if (!IsControllerConnected(c)) continue;
        Vector2 v = GetStick(c, stick);
        // The comparison is strict, so on a tie the lower controller index wins.
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

void Input::SetTextInputActive(bool active) {
    if (active == textInput_) return;
    // Set before the hook runs, so the hook already reads the new value from textInputActive().
    textInput_ = active;
    if (onTextInputChanged) onTextInputChanged(active);
}

}  // namespace reef
