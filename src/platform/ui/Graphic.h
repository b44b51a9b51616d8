// The base of everything a canvas draws: a colour, an optional hit-test target, and
// the tint selectables put on it for their pressed and disabled looks.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef::ui {

class UiPainter;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour: the look a button or toggle gives its target graphic.
    Color stateTint = Color::White();

    // Appends the element's triangles; alpha is the product of the canvas groups above.
    virtual void Populate(UiPainter& painter, const RectTransform& rt, float alpha) = 0;

    Color TintedColor(float alpha) const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * alpha};
    }
};

}  // namespace reef::ui
