// The menus between matches: fish selection with its shop, pause and settings. One call
// registers their templates and handlers in their screen slots.
#pragma once

#include <cstddef>

#include "gui/GUIArgs.h"

namespace reef {

class Engine;

void RegisterMenuScreens(Engine& engine);

// Opens a screen that another part of the game provides (rating, developer config,
// ocean selection). While that screen is not in the game the open is a logged no-op;
// true when it showed.
bool OpenOtherScreen(int index, const GUIArgs& parameter, const char* why);

}  // namespace reef
