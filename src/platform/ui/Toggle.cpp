/*
 * Keeps an on/off state, shows the object that matches it and tells listeners. A group and its
 * toggles hold raw pointers to each other, which both destructors clear.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace reef::ui {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) std::erase(group_->toggles_, this);
    group_ = group;
    if (group_) group_->toggles_.push_back(this);
}

void Toggle::Flip() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    // In a group without switch-off a click on the active tab keeps it on.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    Set(!isOn_, true);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the current state raises no event, but still brings the two objects into line with
    // it.
    if (on == isOn_) {
        RefreshGraphics();
        return;
    }
    // Stored before the others are switched off, so their listeners, which run first, already see
    // this one on.
    isOn_ = on;
    if (on && group_)
        for (Toggle* other : group_->toggles_)
            if (other != this && other->isOn_) other->Set(false, notify);
    RefreshGraphics();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::RefreshGraphics() {
    if (graphic && graphic->activeSelf() != isOn_) graphic->SetActive(isOn_);
    if (offGraphic && offGraphic->activeSelf() == isOn_) offGraphic->SetActive(!isOn_);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

}  // namespace reef::ui
