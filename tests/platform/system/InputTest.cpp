/*
 * Pushes keys, gamepad buttons, pointers and stick axes into an Input by hand and checks what it
 * reports. BeginFrame opens a frame, the Push calls change held state at once and can add events,
 * and the getters and events() are then read within that same frame. Each test builds its own
 * Input, so no held state crosses from one test to another.
 */
#include <gtest/gtest.h>

#include "platform/system/Input.h"

namespace reef {
namespace {

int CountEvents(const Input& in, InputEventType type) {
    int n = 0;
    for (const InputEvent& e : in.events()) n += e.type == type;
    return n;
}

TEST(Input, EscapeAndControllerBackAreTheBackKey) {
    Input in;
    in.SetControllerConnected(1, true);
    const struct {
        const char* what;
        void (*press)(Input&);
        bool back;
    } cases[] = {
        {"escape", [](Input& i) { i.PushKey(Key::Escape, true); }, true},
        {"escape repeat", [](Input& i) { i.PushKey(Key::Escape, true, true); }, false},
        {"controller back", [](Input& i) { i.PushButton(1, GamepadButton::Back, true); }, true},
        {"controller south", [](Input& i) { i.PushButton(1, GamepadButton::South, true); }, false},
        {"enter", [](Input& i) { i.PushKey(Key::Enter, true); }, false},
    };
    for (const auto& c : cases) {
        // Order matters here: ReleaseAll lets go of what the previous case pressed, and BeginFrame
        // after it opens the clean frame whose Back events are counted.
        in.ReleaseAll();
        in.BeginFrame();
        c.press(in);
        EXPECT_EQ(in.backPressed(), c.back) << c.what;
        EXPECT_EQ(CountEvents(in, InputEventType::Back), c.back ? 1 : 0) << c.what;
    }
}

TEST(Input, KeyEdgesLastOneFrame) {
    Input in;
    in.BeginFrame();
    in.PushKey(Key::Space, true);
    EXPECT_TRUE(in.GetKey(Key::Space));
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    // A new frame ends the down edge but not the hold.
    in.BeginFrame();
    EXPECT_TRUE(in.GetKey(Key::Space));
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    in.PushKey(Key::Space, false);
    EXPECT_FALSE(in.GetKey(Key::Space));
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
}

TEST(Input, TouchesAndMouseArePointersWithIds) {
    Input in;
    in.BeginFrame();
    in.PushPointer(InputEventType::PointerDown, 0, {10, 20});
    in.PushPointer(InputEventType::PointerDown, 1, {300, 40});
    // The mouse has its own id, so it counts as a third pointer beside touches 0 and 1. The last
    // argument is the button that GetMouseButton(0) reads below.
    in.PushPointer(InputEventType::PointerDown, kMousePointerId, {5, 5}, PointerKind::Mouse, 0);
    EXPECT_EQ(in.pointerCount(), 3);
    in.PushPointer(InputEventType::PointerMove, 1, {310, 45});
    ASSERT_NE(in.FindPointer(1), nullptr);
    EXPECT_EQ(in.FindPointer(1)->position, (Vector2{310, 45}));
    // The move went from (300, 40) to (310, 45), hence a delta of (10, 5).
    EXPECT_EQ(in.events().back().delta, (Vector2{10, 5}));
    in.PushPointer(InputEventType::PointerUp, 0, {10, 20});
    EXPECT_EQ(in.pointerCount(), 2);
    EXPECT_EQ(in.FindPointer(0), nullptr);
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    // Losing focus cancels what is still held.
    in.ReleaseAll();
    EXPECT_EQ(in.pointerCount(), 0);
    // Touch 0 was already lifted, so only touch 1 and the mouse are left to cancel.
    EXPECT_EQ(CountEvents(in, InputEventType::PointerCancel), 2);
}

TEST(Input, SticksHaveARadialDeadZoneAndPointUp) {
    Input in;
    in.SetControllerConnected(0, true);
    // The last row fits a dead zone of 0.2 with the rest rescaled to 0..1: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5.
    const struct {
        float x, y;
        float expectX, expectY;
    } cases[] = {
        {0.1f, 0.1f, 0, 0},          // inside the dead zone
        {1, 0, 1, 0},                // full right
        {0, -1, 0, 1},               // raw up is negative y
        {0.6f, 0, 0.5f, 0},          // halfway between dead zone and edge
    };
    for (const auto& c : cases) {
        in.PushAxis(0, GamepadAxis::LeftX, c.x);
        in.PushAxis(0, GamepadAxis::LeftY, c.y);
        Vector2 s = in.GetStick(0, GamepadStick::Left);
        EXPECT_NEAR(s.x, c.expectX, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(s.y, c.expectY, 1e-4f) << c.x << "," << c.y;
    }
    EXPECT_EQ(in.GetAnyStick(GamepadStick::Left), in.GetStick(0, GamepadStick::Left));
    // Disconnecting must also forget the axis values pushed last, or the stick would stay
    // deflected.
    in.SetControllerConnected(0, false);
    EXPECT_EQ(in.controllerCount(), 0);
    EXPECT_EQ(in.GetStick(0, GamepadStick::Left), Vector2{});
}

}  // namespace
}  // namespace reef
