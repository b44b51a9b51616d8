/*
 * Turns a screen size into a canvas scale, falling back to 1 for sizes that aren't positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace reef::ui {

float CanvasScaler::ComputeScale(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    float lw = std::log2(screenSize.x / referenceResolution.x);
    float lh = std::log2(screenSize.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // Double the reference width at equal height, with match 0.5, gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace reef::ui
