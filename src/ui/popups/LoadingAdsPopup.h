// The plain overlay while a rewarded video loads: a spinner over a dimmed screen.
#pragma once

#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"

namespace reef {

class LoadingAdsPopup : public GUIBase {
public:
    struct Data {};
};

class LoadingAdsHandler : public GUIHandlerBase {};

void RegisterLoadingAdsScreen(Engine& engine);

}  // namespace reef
