// A push button: its click event fires when a press is released over it (or on
// submit from the keyboard or a controller) while it is interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
    // Clicks it in code (no-op while not interactable).
    void Press() {
        if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
    }
};

}  // namespace reef::ui
