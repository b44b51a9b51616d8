// The fish selection screen's handler (slot GUI_ChoseFishHandler); the framework's
// handler as is.
#pragma once

#include "gui/GUIHandlerBase.h"

namespace reef {

class ChoseFishHandler : public GUIHandlerBase {};

}  // namespace reef
