// A button that reports its press and its release, for controls that act while held
// (the rush button): onDown when a pointer presses it, onUp when that pointer lets go
// (wherever it is by then, and even when the button was hidden meanwhile: a rush held
// through the end of the tutorial's practice lasts until the finger lifts).
#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class HoldButton : public UiBehaviour {
public:
    UiEvent<> onDown, onUp;
    bool held() const { return held_; }

    bool OnPointerDown(PointerEventData&) override {
        Press(true);
        return true;
    }
    void OnPointerUp(PointerEventData&) override { Press(false); }
    // Presses or releases it in code (keyboard, controller, scripts).
    void Press(bool down) {
        if (down == held_) return;
        held_ = down;
        if (down) onDown.Invoke();
        else onUp.Invoke();
    }

private:
    bool held_ = false;
};

}  // namespace reef::ui
