/*
 * Answers device questions by asking the window, its graphics device and the optional network
 * probe at each call, so a resize shows at once and nothing is cached here.
 */
#include "platform/backends/sdl/SdlDeviceInfo.h"

#include <SDL.h>

#include "platform/system/NetworkProbe.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace reef {

Vector2Int SdlDeviceInfo::screenSize() const { return window_.drawableSize(); }

Rect SdlDeviceInfo::safeArea() const {
    Vector2Int s = screenSize();
    return {0, 0, static_cast<float>(s.x), static_cast<float>(s.y)};
}

float SdlDeviceInfo::dpi() const { return window_.displayDpi(); }

NetworkReachability SdlDeviceInfo::internetReachability() const {
    // Without a probe the answer is "not reachable", not "unknown".
    return probe_ ? probe_->reachability() : NetworkReachability::NotReachable;
}

std::string SdlDeviceInfo::graphicsDeviceName() const {
    if (!window_.device()) return "none";
    std::string name = window_.device()->name();
    if (SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // glGetString is fetched through SDL, so the program need not link OpenGL itself. It needs
        // the current context tested above.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* gpu = get(kGlRenderer)) name += std::string(" (") + reinterpret_cast<const char*>(gpu) + ")";
    }
    return name;
}

int SdlDeviceInfo::maxTextureSize() const {
    const SdlGraphicsDevice* device = window_.device();
    // The device reports 0 for an unknown limit; here that, like a missing device, becomes -1.
    return device && device->maxTextureSize() > 0 ? device->maxTextureSize() : -1;
}

}  // namespace reef
