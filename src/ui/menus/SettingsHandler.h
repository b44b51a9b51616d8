// The settings screen's handler (slot GUI_SettingsHandler); the framework's handler as is.
#pragma once

#include "gui/GUIHandlerBase.h"

namespace reef {

class SettingsHandler : public GUIHandlerBase {};

}  // namespace reef
