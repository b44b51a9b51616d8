// Orthographic projection math, free of any object: a view centred on `position`
// showing `orthographicSize` world units from the centre to the top edge, drawn into
// `pixelRect` of its target. Screen points are target pixels, origin top-left, y down;
// world y points up.
#pragma once

#include "platform/core/Math.h"

namespace reef {

struct CameraView {
    Vector2 position;
    float orthographicSize = 5;
    float aspect = 16.0f / 9.0f;          // visible width / height in world units
    Rect pixelRect{0, 0, 1280, 720};      // where the view lands in its target

    float halfHeight() const { return orthographicSize; }
    float halfWidth() const { return orthographicSize * aspect; }
    // Pixels per world unit, horizontally and vertically (equal unless the aspect is forced).
    Vector2 pixelsPerUnit() const;
    // The world rectangle the view shows.
    Rect WorldBounds() const;
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;
    // The same mapping as an affine transform (world -> screen pixels).
    Affine2 WorldToScreenMatrix() const;
};

}  // namespace reef
