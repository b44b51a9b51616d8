/*
 * Hands a URL to SDL_OpenURL and reports success as true.
 */
#include "platform/backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace reef {

bool SdlUrlOpener::OpenChecked(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace reef
