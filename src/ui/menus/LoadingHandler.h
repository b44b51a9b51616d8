// The loading screen's handler (slot GUI_LoadingHandler); the framework's handler as is.
#pragma once

#include "gui/GUIHandlerBase.h"

namespace reef {

class LoadingHandler : public GUIHandlerBase {};

}  // namespace reef
