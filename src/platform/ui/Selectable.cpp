/*
 * Derives one state from the interactable, pressed and selected flags and shows it through tint,
 * look objects and scale. Pointer handlers change a flag and call RefreshLook at once; changes
 * made elsewhere show up when RefreshLookIfChanged finds a state other than appliedState_.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace reef::ui {

// The order is the priority: a disabled control looks disabled even while held, and a pressed one
// hides its selection.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    return SelectionState::Normal;
}

bool Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    RefreshLook();
    return true;  // a control always takes the press, also when it is switched off
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshLook();
}

// Drops the press so that the control does not come back still pressed and scaled down.
void Selectable::OnDisable() {
    pressed_ = false;
    RefreshLook();
}

void Selectable::RefreshLook() {
    SelectionState s = currentSelectionState();
    appliedState_ = s;
    if (targetGraphic) {
        switch (s) {
            case SelectionState::Normal: targetGraphic->stateTint = colors.normalColor; break;
            case SelectionState::Highlighted: targetGraphic->stateTint = colors.highlightedColor; break;
            case SelectionState::Pressed: targetGraphic->stateTint = colors.pressedColor; break;
            case SelectionState::Selected: targetGraphic->stateTint = colors.selectedColor; break;
            case SelectionState::Disabled: targetGraphic->stateTint = colors.disabledColor; break;
        }
    }
    if (pressedLook && pressedLook->activeSelf() != (s == SelectionState::Pressed))
        pressedLook->SetActive(s == SelectionState::Pressed);
    if (disabledLook && disabledLook->activeSelf() != (s == SelectionState::Disabled))
        disabledLook->SetActive(s == SelectionState::Disabled);
    // scaledDown_ lets the factor be applied once per press and divided out once after it, however
    // often this runs. Multiplying keeps a scale set by others: 2 becomes 1.88 at 0.94, then 2
    // again.
    bool wantScaled = s == SelectionState::Pressed && pressedScale != 1;
    if (wantScaled != scaledDown_) {
        Vector3& sc = gameObject().localScale;
        float f = wantScaled ? pressedScale : 1 / pressedScale;
        sc = {sc.x * f, sc.y * f, sc.z};
        scaledDown_ = wantScaled;
    }
}

}  // namespace reef::ui
