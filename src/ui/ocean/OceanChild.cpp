/*
 * Passes a press on an ocean entry to its owner and switches its two markers, skipping whatever is
 * unset.
 */
#include "ui/ocean/OceanChild.h"

#include "platform/core/GameObject.h"

namespace reef {

void OceanChild::OnChildClicked() {
    if (OnChildCallback) OnChildCallback(*this);
}

void OceanChild::SetStatus(bool isSelected) {
    if (selectedGo) selectedGo->SetActive(isSelected);
}

void OceanChild::SetLocked(bool isLocked) {
    if (lockedGo) lockedGo->SetActive(isLocked);
}

}  // namespace reef
