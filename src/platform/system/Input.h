// One input layer for mouse, touch, keyboard and game controllers. The backend pushes
// events as they arrive; the game reads this frame's events (UI), or the state (match):
// keys and buttons held / pressed / released this frame, pointers with ids, sticks.
// Escape and a controller's back button both count as "the back key".
//
// Pointer positions are screen pixels, origin top-left, y down. The mouse is pointer
// kMousePointerId; touch fingers get small ids from 0 in the order they land.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace reef {

enum class Key : uint16_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Enter, Space, Backspace, Tab, Delete, Insert,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};

// A key's name as scripts and recordings spell it: the enumerator's own name ("Space",
// "Escape", "W", "Left", "Num0", "F1"). KeyFromName matches without regard to case and
// answers Key::Unknown for a name it does not know (and for "Unknown" itself).
const char* KeyName(Key key);
Key KeyFromName(std::string_view name);

enum class GamepadButton : uint8_t {
    South, East, West, North,  // A, B, X, Y on the common layout
    Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
enum class GamepadStick : uint8_t { Left, Right };

enum class PointerKind : uint8_t { Mouse, Touch };

enum class InputEventType : uint8_t {
    PointerDown, PointerMove, PointerUp, PointerCancel,
    Wheel,
    KeyDown, KeyUp,
    Text,                      // committed UTF-8 text (input fields)
    ButtonDown, ButtonUp,      // controller buttons
    AxisMotion,                // controller axes, value -1..1 (triggers 0..1)
    ControllerAdded, ControllerRemoved,
    Back                       // the back key (after the KeyDown / ButtonDown that caused it)
};

inline constexpr int kMousePointerId = -1;
inline constexpr int kMaxPointers = 10;
inline constexpr int kMaxControllers = 4;

struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    // Pointers.
    PointerKind pointerKind = PointerKind::Mouse;
    int pointerId = kMousePointerId;
    int mouseButton = 0;         // 0 left, 1 right, 2 middle (mouse only)
    Vector2 position;            // pointer position, or wheel amount for Wheel
    Vector2 delta;
    // Keys.
    Key key = Key::Unknown;
    bool repeat = false;
    bool shift = false, ctrl = false, alt = false;
    // Controllers (index 0..kMaxControllers-1).
    int controller = 0;
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
    // Text (NUL-terminated UTF-8).
    char text[32] = {};
};

struct Pointer {
    int id = kMousePointerId;
    PointerKind kind = PointerKind::Mouse;
    Vector2 position;
    bool down = false;
};

class Input {
public:
    Input();

    // ---- backend side ----
    // Starts a frame: forgets last frame's events and edges (held state stays).
    void BeginFrame();
    // Records an event and updates the state. Back events are added automatically.
    void Push(const InputEvent& event);
    // Convenience for backends and tests.
    void PushPointer(InputEventType type, int pointerId, Vector2 position, PointerKind kind = PointerKind::Touch,
                     int mouseButton = 0);
    void PushKey(Key key, bool down, bool repeat = false);
    void PushButton(int controller, GamepadButton button, bool down);
    void PushAxis(int controller, GamepadAxis axis, float value);
    void PushText(const char* utf8);
    void SetControllerConnected(int controller, bool connected);
    // Drops every held key, button and pointer (focus lost, app in background).
    void ReleaseAll();

    // ---- game side ----
    std::span<const InputEvent> events() const { return {events_.data(), events_.size()}; }

    bool GetKey(Key key) const { return keys_[Index(key)]; }
    bool GetKeyDown(Key key) const { return keysDown_[Index(key)]; }
    bool GetKeyUp(Key key) const { return keysUp_[Index(key)]; }
    // The back key was pressed this frame (Escape, or a controller's back button).
    bool backPressed() const { return backPressed_; }

    // Mouse (the mouse pointer's last position, buttons 0 left, 1 right, 2 middle).
    Vector2 mousePosition() const { return mousePosition_; }
    // The mouse has reported itself (moved or pressed in the window) at least once: before
    // that its position is only the default top-left corner.
    bool mouseSeen() const { return mouseSeen_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    // Pointers currently down (mouse with its left button held, and touches).
    int pointerCount() const { return static_cast<int>(pointers_.size()); }
    const Pointer& GetPointer(int index) const { return pointers_[static_cast<size_t>(index)]; }
    const Pointer* FindPointer(int id) const;

    // Controllers.
    bool IsControllerConnected(int controller) const;
    int controllerCount() const;
    bool GetButton(int controller, GamepadButton button) const;
    bool GetButtonDown(int controller, GamepadButton button) const;
    float GetAxis(int controller, GamepadAxis axis) const;
    // A stick with a radial dead zone, rescaled so the edge of the dead zone is 0;
    // y points up (the raw axis points down). Length at most 1.
    Vector2 GetStick(int controller, GamepadStick stick) const;
    // The strongest stick deflection over all controllers (for single-player steering).
    Vector2 GetAnyStick(GamepadStick stick) const;
    float stickDeadZone = 0.2f;

    // Text entry for input fields: the backend shows / hides its text input through this hook.
    void SetTextInputActive(bool active);
    bool textInputActive() const { return textInput_; }
    std::function<void(bool)> onTextInputChanged;

    // The input the game reads (set once at start-up by the app; tests set their own).
    static Input* Current();
    static void SetCurrent(Input* input);

private:
    static size_t Index(Key key) {
        auto i = static_cast<size_t>(key);
        return i < static_cast<size_t>(Key::Count) ? i : 0;
    }
    struct Controller {
        bool connected = false;
        std::array<bool, static_cast<size_t>(GamepadButton::Count)> buttons{}, down{};
        std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    };
    void RemovePointer(int id);

    std::vector<InputEvent> events_;
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{}, keysDown_{}, keysUp_{};
    std::array<bool, 3> mouse_{}, mouseDown_{}, mouseUp_{};
    Vector2 mousePosition_;
    bool mouseSeen_ = false;
    std::vector<Pointer> pointers_;
    std::array<Controller, kMaxControllers> controllers_{};
    bool backPressed_ = false;
    bool textInput_ = false;
};

}  // namespace reef
