// The pause screen's handler (slot GUI_PauseGameHandler); the framework's handler as is.
#pragma once

#include "gui/GUIHandlerBase.h"

namespace reef {

class PauseGameHandler : public GUIHandlerBase {};

}  // namespace reef
