// A tutorial's copy of a button on another screen: it sits over its source every frame
// (the source's screen may still be animating), and a press runs the source's own
// actions and then the tutorial's. The overlay's spotlight shows the real button
// through a hole at the copy, so the copy itself only draws a pulsing ring.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class DestroyNotifier;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui

class CopiedButton : public Component {
public:
    ui::Button* source = nullptr;
    ui::Button* button = nullptr;  // the copy's own button

    // Makes a copy of `source` under `parent` (a stretched panel) named `name`;
    // `onPress` runs after the source's actions.
    static CopiedButton& Create(GameObject& parent, const char* name, ui::Button& source, std::function<void()> onPress);
    // Moves the copy onto its source now.
    void Follow();
    // The copy's rectangle in screen pixels (y up); empty before the first layout.
    Rect screenRect() const;

protected:
    void LateUpdate() override { Follow(); }
    void OnDestroy() override;

private:
    // Tells the copy when its source goes away (its screen destroyed), so it never
    // follows or presses a dead button.
    DestroyNotifier* sourceWatch_ = nullptr;
};

}  // namespace reef
