// The desktop window on SDL2: resizable, 1280x720 by default, high-DPI aware, vsync,
// F11 / Alt+Enter for fullscreen. Without a display it falls back to SDL's offscreen
// video driver (and the software renderer), so screenshots still work. Pumps SDL
// events into the input layer (mouse, touch fingers, keys, controllers with hot-plug)
// and the application life-cycle hooks.
#pragma once

#include <memory>
#include <string>

#include "platform/render/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace reef {

class Input;
class SdlGraphicsDevice;
class SdlControllers;

struct WindowOptions {
    std::string title = "Reefclash";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;        // offscreen runs (screenshots) need no visible window
    bool offscreen = false;     // use SDL's offscreen video driver even when a display exists
    std::string renderDriver;   // "" = SDL's choice (SDL_RENDER_DRIVER), e.g. "software", "opengl"
};

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer; false (and a log line) when even the offscreen
    // fallback fails.
    bool Open(const WindowOptions& options);
    bool isOpen() const { return renderer_ != nullptr; }
    // The video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& videoDriver() const { return videoDriver_; }
    SdlGraphicsDevice* device() const { return device_.get(); }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlControllers& controllers() { return *controllers_; }

    // Lets input fields show and hide the platform's text entry through `input`.
    void ConnectTextInput(Input& input);
    // Reads every pending event into `input` (after input.BeginFrame()). Returns false
    // once the user asked to quit.
    bool PumpEvents(Input& input);
    bool quitRequested() const { return quit_; }

    void ToggleFullscreen();
    bool isFullscreen() const;
    // Sets the window's size in screen coordinates (a page's canvas follows its
    // viewport this way); the drawing and the layout follow on the next frame.
    void Resize(int width, int height);
    // Window size in screen coordinates and the drawable size in pixels (they differ on
    // high-DPI screens; pointer positions are scaled to pixels).
    Vector2Int windowSize() const;
    Vector2Int drawableSize() const;
    float displayDpi() const;

private:
    void Handle(const SDL_Event& e, Input& input);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphicsDevice> device_;
    std::unique_ptr<SdlControllers> controllers_;
    std::string videoDriver_;
    bool quit_ = false;
    bool initialised_ = false;
    long long fingerIds_[16] = {};
    int fingerSlots_[16] = {};
    int fingerCount_ = 0;
};

}  // namespace reef
