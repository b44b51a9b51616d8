// The screen manager component placed in the scene; everything is in GUIManagerBase.
#pragma once

#include "gui/GUIManagerBase.h"

namespace reef {

class GUIManager : public GUIManagerBase {};

}  // namespace reef
