// The "+ N" that rises from a fish when it scores: over two seconds it climbs three units
// and fades out, both eased in exponentially.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace reef {

class LabelRenderer;

class PointFloating : public Component {
public:
    static constexpr float kDuration = 2.0f;
    static constexpr float kRise = 3.0f;

    LabelRenderer* mPoint = nullptr;
    Sequence mSequence;

    void Init(int numberPoint, Vector3 lastLocalPos);

protected:
    void OnDestroy() override { mSequence.Kill(); }
};

}  // namespace reef
