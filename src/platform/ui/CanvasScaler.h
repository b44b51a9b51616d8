// Sizes a canvas to the screen. With ScaleWithScreenSize the canvas keeps a reference
// resolution: the scale follows the width (match 0), the height (match 1) or a
// logarithmic mix of both.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;   // 0 width .. 1 height
    float scaleFactor = 1;          // ConstantPixelSize

    // Canvas units -> pixels for a screen of this size.
    float ComputeScale(Vector2 screenSize) const;
};

}  // namespace reef::ui
