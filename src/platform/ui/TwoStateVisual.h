// A widget look with two states (a setting's on and off faces): each state may show
// its own object and give the target image its own colour or art.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef::ui {

class Image;

class TwoStateVisual : public Component {
public:
    struct Look {
        GameObject* object = nullptr;  // shown only in this state
        bool tint = false;
        Color color = Color::White();  // the image's colour in this state, when tint is set
        std::string artKey;            // the image's art in this state, when not empty
    };
    Image* image = nullptr;
    std::array<Look, 2> looks;

    // 0 or 1; other values are clamped.
    void SetState(int state);
    int state() const { return state_; }

protected:
    void Start() override { SetState(state_); }

private:
    int state_ = 0;
};

}  // namespace reef::ui
