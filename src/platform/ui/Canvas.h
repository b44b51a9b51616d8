// The root of a UI tree drawn over the screen. Canvases draw in order of sortingOrder
// (higher on top); pointer events go to the topmost canvas that has something under the
// pointer. The object also needs a RectTransform (CreateCanvas adds both).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {
class GameObject;
}

namespace reef::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    GameObject* worldCamera = nullptr;   // the camera object of ScreenSpaceCamera mode
    float planeDistance = 100;

    // Canvas units -> pixels of the last layout (from its scaler, 1 without one).
    float scaleFactor() const { return scaleFactor_; }
    // Registration order, the tie-breaker between equal sorting orders.
    uint64_t registrationIndex() const { return registration_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiSystem;
    float scaleFactor_ = 1;
    uint64_t registration_ = 0;
    bool registered_ = false;
};

}  // namespace reef::ui
