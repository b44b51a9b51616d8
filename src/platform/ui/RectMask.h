// Clips the drawing and the hit-testing of its descendants to its own rectangle
// (scroll views' viewports).
#pragma once

#include "platform/core/Component.h"

namespace reef::ui {

class RectMask : public Component {
public:
    // Descendants only: the masking element's own graphics are not clipped by it.
    bool clipChildren = true;
};

}  // namespace reef::ui
