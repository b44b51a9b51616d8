// Fits a full-screen UI rectangle (stretched over its parent) to the safe area of a
// notched screen: on its first frame, and again when the window's size, its safe area
// or the canvas scale change (a desktop window can be resized or turned). Portrait screens lose the top and bottom
// insets (plus `offset.y` for a status bar the safe area does not report); landscape
// screens are centred and narrowed by the larger side inset on both sides. Insets are
// measured in pixels and converted into the canvas's units.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "services/screen/NotchScreenUtils.h"

namespace reef {

class DetectNotchScreen : public Component {
public:
    NotchScreenOrientaton GameOrientation = NotchScreenOrientaton::Portrait;
    Vector3 offset;
    // Follow the window's orientation instead of GameOrientation (a desktop window can turn).
    bool followScreen = true;

    // Fits now (the first frame does it by itself).
    void Fit();

protected:
    void Start() override { Fit(); }
    void Update() override;

private:
    float CanvasScale() const;
    Vector2Int lastScreen_{-1, -1};
    Rect lastSafe_{-1, -1, -1, -1};
    float lastScale_ = -1;
    bool logged_ = false;
};

}  // namespace reef
