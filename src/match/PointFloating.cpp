/*
 * Restarts the "+ N" label's climb and fade from a given spot, first dropping whatever tween an
 * earlier call left running.
 */
#include "match/PointFloating.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/text/LabelRenderer.h"
#include "platform/tween/Tweens.h"

namespace reef {

void PointFloating::Init(int numberPoint, Vector3 lastLocalPos) {
    // Two live sequences would both write this object's position and alpha, so the old one has to
    // go first.
    mSequence.Kill();
    GameObject& o = gameObject();
    if (mPoint) {
        mPoint->SetText("+ " + std::to_string(numberPoint));
        mPoint->label().Prepare();
        // The last fade may have ended at 0, which would leave a reused label invisible.
        mPoint->color.a = 1;
    }
    o.localPosition = lastLocalPos;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveY(&o, lastLocalPos.y + kRise, kDuration).SetEase(Ease::InExpo));
    if (LabelRenderer* label = mPoint) {
        s.Join(Tweens::Fade([label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0, kDuration)
                   .SetEase(Ease::InExpo));
    }
    s.SetTarget(&o);
    mSequence = s;
}

}  // namespace reef
