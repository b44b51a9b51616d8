// The SDL backend offscreen with the software renderer: pixels come out in draw-list
// order, clip rectangles and render textures work, and SDL events reach the input
// layer and the life-cycle hooks as the game expects.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/system/AppLifecycle.h"
#include "platform/system/Input.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace reef {
namespace {

// Gives each test its own hidden 320 by 200 window drawn by the software renderer. The device
// pointer comes from the window and is set only once Open has succeeded.
class SdlOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 320;
        o.height = 200;
        o.hidden = true;
        o.offscreen = true;
        o.vsync = false;
        o.renderDriver = "software";
        // A skip in SetUp keeps the test body from running, so the tests can use device without
        // checking it for null.
        if (!window.Open(o)) GTEST_SKIP() << "no offscreen video here";
        device = window.device();
        // Opening a window can queue events of its own; dropping them leaves the tests with just
        // the events they push.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SdlWindow window;
    SdlGraphicsDevice* device = nullptr;
};

TEST_F(SdlOffscreen, PixelsFollowTheSortedListAndClipRectangles) {
    EXPECT_STREQ(device->name(), "software");
    EXPECT_EQ(device->OutputSize(), (Vector2Int{320, 200}));
    DrawList list;
    // Added front to back; the sort puts them back to front.
    list.AddRect(Rect(40, 40, 100, 100), Color32(0, 0, 255), 2, 0);    // blue, in front
    list.AddRect(Rect(0, 0, 200, 200), Color32(255, 0, 0), 1, 0);      // red, behind
    // The clip covers x 220 to 269 and y 0 to 49. It is popped before Sort and Render, so it has
    // to travel with the command added while it was set. Thus (240, 20) is green, while (240, 100)
    // and (300, 20) keep the white of the clear.
    list.PushClip({220, 0, 50, 50});
    list.AddRect(Rect(200, 0, 120, 200), Color32(0, 255, 0), 3, 0);    // green, clipped
    list.PopClip();
    list.Sort();
    device->BeginFrame();
    device->Render(list, kNoTexture, true, Color(1, 1, 1, 1));
    PixelImage frame;
    ASSERT_TRUE(device->ReadPixels(kNoTexture, frame));
    ASSERT_EQ(frame.width, 320);
    const struct {
        int x, y;
        Color32 expected;
    } samples[] = {
        {10, 10, {255, 0, 0, 255}},   {90, 90, {0, 0, 255, 255}},   {190, 190, {255, 0, 0, 255}},
        {240, 20, {0, 255, 0, 255}},  {240, 100, {255, 255, 255, 255}}, {300, 20, {255, 255, 255, 255}},
    };
    for (const auto& s : samples) EXPECT_EQ(frame.At(s.x, s.y), s.expected) << s.x << "," << s.y;
    // One command for each rectangle: the clipped one still counts.
    EXPECT_EQ(device->stats().commands, 3u);
}

TEST_F(SdlOffscreen, RenderTexturesCanBeDrawnIntoReadAndShown) {
    TextureId preview = device->CreateRenderTexture(64, 64);
    ASSERT_NE(preview, kNoTexture);
    EXPECT_EQ(device->TextureSize(preview), (Vector2Int{64, 64}));
    DrawList inner;
    inner.AddRect(Rect(0, 0, 32, 64), Color32(255, 200, 0), 0, 0);
    // Clears the texture to fully transparent first, so the half the rectangle does not cover
    // keeps alpha 0.
    device->Render(inner, preview, true, Color(0, 0, 0, 0));
    PixelImage img;
    ASSERT_TRUE(device->ReadPixels(preview, img));
    EXPECT_EQ(img.At(10, 10), Color32(255, 200, 0, 255));
    EXPECT_EQ(img.At(50, 10).a, 0);
    // Show the texture on the screen, scaled up.
    DrawList screen;
    // Drawn at twice its size, so screen pixel (20, 60) shows texture pixel (10, 30), which is
    // coloured, and (110, 60) shows (55, 30), which is transparent and lets the black clear
    // through.
    screen.AddRect(Rect(0, 0, 128, 128), Color32(), 0, 0, preview);
    device->Render(screen, kNoTexture, true, Color(0, 0, 0, 1));
    PixelImage frame;
    ASSERT_TRUE(device->ReadPixels(kNoTexture, frame));
    EXPECT_EQ(frame.At(20, 60), Color32(255, 200, 0, 255));
    EXPECT_EQ(frame.At(110, 60), Color32(0, 0, 0, 255));
    device->DestroyTexture(preview);
    // A destroyed id reports the default size instead of the old 64 by 64.
    EXPECT_EQ(device->TextureSize(preview), (Vector2Int{}));
}

TEST_F(SdlOffscreen, MouseTouchAndKeysReachTheInputLayer) {
    Input input;
    input.BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    // Two fingers down, the first lifts, a third lands and reuses id 0.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        // SDL gives finger positions as fractions of the window and its own finger ids, so both
        // have to be translated on the way to the input layer.
        SDL_Event f{};
        f.type = type;
        f.tfinger.fingerId = id;
        f.tfinger.x = x;
        f.tfinger.y = y;
        SDL_PushEvent(&f);
    };
    finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 1002, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 1003, 0.75f, 0.25f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    EXPECT_TRUE(window.PumpEvents(input));

    std::vector<std::pair<InputEventType, int>> pointers;
    // Leaves out the key event and any pointer moves, so the list compares just presses and
    // releases, in order.
    for (const InputEvent& ev : input.events())
        if (ev.type == InputEventType::PointerDown || ev.type == InputEventType::PointerUp)
            pointers.emplace_back(ev.type, ev.pointerId);
    using T = InputEventType;
    EXPECT_EQ(pointers, (std::vector<std::pair<T, int>>{
                            {T::PointerDown, kMousePointerId}, {T::PointerDown, 0}, {T::PointerDown, 1},
                            {T::PointerUp, 0}, {T::PointerDown, 0}}));
    ASSERT_NE(input.FindPointer(0), nullptr);
    // 0.75 * 320 = 240 and 0.25 * 200 = 50. Id 0 now stands for the third finger; the first one
    // was at (160, 100).
    EXPECT_EQ(input.FindPointer(0)->position, (Vector2{240, 50}));  // normalised touch -> pixels
    EXPECT_EQ(input.mousePosition(), (Vector2{30, 40}));
    // Escape doubles as the back button.
    EXPECT_TRUE(input.backPressed());
}

TEST_F(SdlOffscreen, WindowEventsBecomeLifeCycleEventsAndQuitEndsThePump) {
    std::vector<AppEvent> heard;
    // The listener holds a reference to heard, so it must be removed before the test ends and the
    // vector goes away.
    int id = AppLifecycle::AddListener([&](AppEvent e) { heard.push_back(e); });
    Input input;
    input.BeginFrame();
    // Space is held down before the pump, so that losing focus has a key to release.
    input.PushKey(Key::Space, true);
    auto windowEvent = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window.window());
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Minimising, restoring and losing focus do not end the pump; it returns false after the quit
    // event below.
    EXPECT_TRUE(window.PumpEvents(input));
    EXPECT_FALSE(input.GetKey(Key::Space)) << "losing focus releases held keys";
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    EXPECT_FALSE(window.PumpEvents(input));
    EXPECT_TRUE(window.quitRequested());
    AppLifecycle::RemoveListener(id);
    // The exact list also shows that each SDL event is reported once, and in the order it was
    // pushed.
    EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterForeground,
                                            AppEvent::FocusLost, AppEvent::QuitRequested}));
}

TEST_F(SdlOffscreen, F11AndAltEnterToggleFullscreen) {
    Input input;
    const bool before = window.isFullscreen();
    // Pumps after each key, so the fullscreen state can be checked between one press and the next.
    auto press = [&](SDL_Keycode key, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        input.BeginFrame();
        window.PumpEvents(input);
    };
    press(SDLK_F11, 0);
    EXPECT_NE(window.isFullscreen(), before);
    // The second toggle undoes the first, which shows that both shortcuts switch the same state.
    press(SDLK_RETURN, KMOD_LALT);
    EXPECT_EQ(window.isFullscreen(), before);
    press(SDLK_RETURN, 0);
    EXPECT_EQ(window.isFullscreen(), before) << "Enter alone is just Enter";
    // Calling back() on an empty list is undefined, so the test stops here if no event came
    // through.
    ASSERT_FALSE(input.events().empty());
    // Without Alt the key is not taken as a shortcut and reaches the game as an ordinary Enter
    // press.
    EXPECT_EQ(input.events().back().type, InputEventType::KeyDown);
    EXPECT_EQ(input.events().back().key, Key::Enter);
}

}  // namespace
}  // namespace reef
