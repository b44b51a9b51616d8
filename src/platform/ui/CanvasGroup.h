// Fades and gates a whole subtree: its alpha multiplies every graphic below, and
// interactable / blocksRaycasts switch its controls and its hit-testing off.
#pragma once

#include "platform/core/Component.h"

namespace reef::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace reef::ui
