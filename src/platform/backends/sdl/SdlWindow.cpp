/*
 * Opens a resizable SDL window with a renderer and turns SDL events into calls on Input and
 * AppLifecycle. Open has to succeed first: it starts video, makes the window, then the renderer,
 * and last the graphics device and the controllers, and the destructor undoes this in reverse.
 * PumpEvents then drains the queue through Handle, which translates codes with the Map functions
 * and scales mouse positions from window units to drawable pixels. Codes without a counterpart
 * come back as Unknown or Count and are dropped there.
 */
#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/system/AppLifecycle.h"
#include "platform/system/Input.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/backends/sdl/SdlControllers.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"

namespace reef {

namespace {
// Letters, digits and function keys are mapped by offset, so Key must keep A to Z, Num0 to Num9
// and F1 to F12 in unbroken runs: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Keycodes follow the
// keyboard layout, not the physical position.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        default: return Key::Unknown;
    }
}

// Buttons are named by their place on the pad, so A, B, X and Y become South, East, West and
// North. Buttons not listed give Count, which Handle takes as no button.
GamepadButton MapButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::Count;
    }
}

GamepadAxis MapAxis(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return GamepadAxis::Count;
    }
}

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Further
// buttons, such as the side ones, share 3.
int MouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : 3; }

bool InitVideo(bool forceOffscreen) {
    // SDL picks its video driver while the subsystem starts, so the hint has to come before the
    // call below.
    if (forceOffscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}
}  // namespace

// Defined here because the header only forward declares SdlGraphicsDevice and SdlControllers, and
// unique_ptr needs the full types to delete them.
SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    // The device was given renderer_, so it goes before the renderer, and the renderer before its
    // window. Video shuts down last.
    controllers_.reset();
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Open(const WindowOptions& o) {
    // Touches are touches: no synthetic mouse events from fingers and back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // By default SDL keeps the screen saver off while video runs; this hint lets it start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (!o.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, o.renderDriver.c_str());
    // The software renderer presents through the video driver's own framebuffer, not
    // through a second (GL) renderer that would upload every frame again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    // Tracks whether the offscreen driver is already in use, and so whether a failed window still
    // has a fallback.
    bool offscreen = o.offscreen;
    if (!InitVideo(offscreen)) {
        Log::Info(text::Cat("No display (", SDL_GetError(), "); drawing offscreen"));
        offscreen = true;
        if (!InitVideo(true)) {
            Log::Error(text::Cat("Could not start video: ", SDL_GetError()));
            return false;
        }
    }
    // Set before the window is made, so that the destructor also ends video when a later step of
    // Open fails.
    initialised_ = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto create = [&] {
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        return window_ != nullptr;
    };
    if (!create()) {
        if (offscreen) {
            Log::Error(text::Cat("Could not open a window: ", SDL_GetError()));
            return false;
        }
        Log::Info(text::Cat("Could not open a window (", SDL_GetError(), "); drawing offscreen"));
        // A running video subsystem keeps its driver, so it must be stopped before the offscreen
        // one can be chosen.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!InitVideo(true) || !create()) {
            Log::Error(text::Cat("Could not open an offscreen window: ", SDL_GetError()));
            return false;
        }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    videoDriver_ = driver ? driver : "";

    Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // With index -1 SDL first tries the driver named by the render driver hint, then looks for one
    // that meets the flags.
    renderer_ = SDL_CreateRenderer(window_, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Log::Info(text::Cat("No accelerated renderer (", SDL_GetError(), "); using the software renderer"));
        // This replaces the hint from o.renderDriver, which SDL would otherwise try again first.
        // The second attempt does not ask for vsync.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        Log::Error(text::Cat("Could not create a renderer: ", SDL_GetError()));
        return false;
    }
    // Applies to fills and lines; textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    device_ = std::make_unique<SdlGraphicsDevice>(renderer_);
    controllers_ = std::make_unique<SdlControllers>();
    // SDL switches text input on when video starts on systems without an on-screen keyboard; here
    // it stays off until Input asks for it.
    SDL_StopTextInput();
    Log::Info(text::Cat("Window ", o.width, "x", o.height, " on ", videoDriver_, ", renderer ", device_->name()));
    return true;
}

void SdlWindow::ConnectTextInput(Input& input) {
    // The callback captures nothing, so Input holds no pointer to this window.
    input.onTextInputChanged = [](bool active) {
        if (active) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Resize(int width, int height) {
    // A size asked for while fullscreen is dropped, not kept for the return to a window.
    if (!window_ || width <= 0 || height <= 0 || isFullscreen()) return;
    SDL_SetWindowSize(window_, width, height);
}

bool SdlWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

Vector2Int SdlWindow::windowSize() const {
    int w = 0, h = 0;
    // Both stay 0 without a window; Handle checks for that before it divides.
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2Int SdlWindow::drawableSize() const { return device_ ? device_->OutputSize() : Vector2Int{}; }

float SdlWindow::displayDpi() const {
    float dpi = 96;
    if (window_) {
        int display = SDL_GetWindowDisplayIndex(window_);
        float d = 0;
        // The 96 stays when the display cannot be found or SDL has no positive value for it. d is
        // the diagonal DPI.
        if (display >= 0 && SDL_GetDisplayDPI(display, &d, nullptr, nullptr) == 0 && d > 0) dpi = d;
    }
    return dpi;
}

bool SdlWindow::PumpEvents(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    // The queue is emptied even after a quit event, and quit_ is not set back, so later calls
    // return false too.
    return !quit_;
}

void SdlWindow::Handle(const SDL_Event& e, Input& input) {
    // Sizes are read again for each event, so a position that follows a resize uses the new scale.
    // A window 1280 wide with a drawable 2560 wide gives sx = 2, and a click at x = 100 arrives as
    // 200. An empty window gives a scale of 1.
    Vector2Int win = windowSize(), px = drawableSize();
    float sx = win.x > 0 ? static_cast<float>(px.x) / win.x : 1, sy = win.y > 0 ? static_cast<float>(px.y) / win.y : 1;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            AppLifecycle::Notify(AppEvent::QuitRequested);
            break;
        case SDL_APP_WILLENTERBACKGROUND: AppLifecycle::Notify(AppEvent::WillEnterBackground); break;
        case SDL_APP_DIDENTERFOREGROUND: AppLifecycle::Notify(AppEvent::DidEnterForeground); break;
        case SDL_APP_LOWMEMORY: AppLifecycle::Notify(AppEvent::LowMemory); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Input is released first, so the FocusLost hooks run after that.
                    input.ReleaseAll();
                    AppLifecycle::Notify(AppEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: AppLifecycle::Notify(AppEvent::FocusGained); break;
                // On desktop, minimising is going to the background.
                case SDL_WINDOWEVENT_MINIMIZED: AppLifecycle::Notify(AppEvent::WillEnterBackground); break;
                case SDL_WINDOWEVENT_RESTORED: AppLifecycle::Notify(AppEvent::DidEnterForeground); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Skips mouse events that SDL made from a touch. The finger events below already
            // report it, and one tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            input.PushPointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                              kMousePointerId, {e.button.x * sx, e.button.y * sy}, PointerKind::Mouse,
                              MouseButton(e.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.PushPointer(InputEventType::PointerMove, kMousePointerId, {e.motion.x * sx, e.motion.y * sy},
                              PointerKind::Mouse);
            break;
        case SDL_MOUSEWHEEL: {
            InputEvent w;
            w.type = InputEventType::Wheel;
            // For a wheel event the position holds the scroll amount, fractions included, so it is
            // not scaled to pixels.
            w.position = {e.wheel.preciseX, e.wheel.preciseY};
            input.Push(w);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Fingers get small ids, reused once lifted.
            long long fid = static_cast<long long>(e.tfinger.fingerId);
            // slot is an index into fingerIds_ and fingerSlots_, whose first fingerCount_ entries
            // are the fingers now down. The id that Input sees is the value in fingerSlots_, which
            // can differ from the index.
            int slot = -1;
            for (int i = 0; i < fingerCount_; ++i)
                if (fingerIds_[i] == fid) slot = i;
            if (slot < 0) {
                // Only a finger going down may take a new entry. With 16 fingers down a further
                // one is ignored, and so are its moves and its lift, since it never enters the
                // table.
                if (e.type != SDL_FINGERDOWN || fingerCount_ >= 16) break;
                int id = 0;
                // Finds the smallest id not in use: with ids 0 and 1 held, both are found taken
                // and the new finger gets 2; with only 1 held it gets 0.
                for (bool taken = true; taken; ++id) {
                    taken = false;
                    for (int i = 0; i < fingerCount_; ++i) taken |= fingerSlots_[i] == id;
                    if (!taken) break;
                }
                slot = fingerCount_++;
                fingerIds_[slot] = fid;
                fingerSlots_[slot] = id;
            }
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // drawable size and not by sx and sy: 0.5 on a drawable 2560 wide is 1280.
            Vector2 pos{e.tfinger.x * px.x, e.tfinger.y * px.y};
            InputEventType t = e.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                               : e.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                          : InputEventType::PointerMove;
            input.PushPointer(t, fingerSlots_[slot], pos, PointerKind::Touch);
            if (e.type == SDL_FINGERUP) {
                // The last entry fills the gap, which keeps the live entries together; the moved
                // finger keeps its id. This comes after PushPointer, which still needs the lifted
                // finger's id.
                fingerIds_[slot] = fingerIds_[fingerCount_ - 1];
                fingerSlots_[slot] = fingerSlots_[fingerCount_ - 1];
                --fingerCount_;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode k = e.key.keysym.sym;
            // Repeats are left out, or holding the key would flip the mode again and again. The
            // key press is still passed on to Input below.
            if (down && !e.key.repeat &&
                (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
                ToggleFullscreen();
            }
            Key key = MapKey(k);
            if (key != Key::Unknown) input.PushKey(key, down, e.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT: input.PushText(e.text.text); break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller, which is SDL's device index; in the other controller events
            // it is the instance id, which SlotOf looks up.
            if (controllers_) controllers_->Added(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controllers_) controllers_->Removed(e.cdevice.which, input);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = controllers_ ? controllers_->SlotOf(e.cbutton.which) : -1;
            GamepadButton b = MapButton(e.cbutton.button);
            // A negative slot means the controller has no place, and its event is dropped.
            if (slot >= 0 && b != GamepadButton::Count) input.PushButton(slot, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int slot = controllers_ ? controllers_->SlotOf(e.caxis.which) : -1;
            GamepadAxis a = MapAxis(e.caxis.axis);
            // Scales SDL's 16-bit value so that 32767 becomes 1 and 16384 about 0.5. Triggers
            // start at 0, sticks also go negative.
            if (slot >= 0 && a != GamepadAxis::Count) input.PushAxis(slot, a, e.caxis.value / 32767.0f);
            break;
        }
        default: break;
    }
}

}  // namespace reef
