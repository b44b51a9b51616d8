// The base of the controls (buttons, toggles, sliders, input fields): an interactable
// flag, a state (normal, highlighted, pressed, selected, disabled) shown as a tint on
// the target graphic plus optional look objects, and the keyboard / controller events.
#pragma once

#include "platform/ui/PointerEvents.h"

namespace reef::ui {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
};

class Selectable : public UiBehaviour {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;
    // Optional objects shown only in one state (a pressed or greyed-out face).
    GameObject* pressedLook = nullptr;
    GameObject* disabledLook = nullptr;
    // Scale of the whole control while pressed (1: none).
    float pressedScale = 0.94f;
    // Keyboard and controller navigation may select it (and Enter, Space or the A button
    // then press it). Off for controls that only a pointer should reach, such as a
    // match's HUD, whose keys steer the fish instead.
    bool navigable = true;

    // Own flag and every canvas group above it.
    bool IsInteractable() const { return interactable && groupsAllowInteraction_; }
    SelectionState currentSelectionState() const;
    bool isPressed() const { return pressed_; }
    bool isSelected() const { return selected_; }

    bool OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // Keyboard / controller. OnMove returns true when the control used the move itself
    // (a slider's left / right), false to let navigation pick the next control.
    virtual void OnSelect() { selected_ = true; }
    virtual void OnDeselect() { selected_ = false; }
    virtual bool OnMove(MoveDirection) { return false; }
    virtual void OnSubmit() {}

    // Applies the current state's look.
    void RefreshLook();
    // Applies it only when the state moved since the last time (each layout pass).
    void RefreshLookIfChanged() {
        if (currentSelectionState() != appliedState_) RefreshLook();
    }

protected:
    void OnDisable() override;

private:
    friend class UiSystem;
    bool groupsAllowInteraction_ = true;
    bool pressed_ = false;
    bool selected_ = false;
    bool scaledDown_ = false;
    SelectionState appliedState_ = SelectionState::Normal;
};

}  // namespace reef::ui
