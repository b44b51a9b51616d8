/*
 * Applies one of two looks to an object pair and a shared image.
 */
#include "platform/ui/TwoStateVisual.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace reef::ui {

void TwoStateVisual::SetState(int state) {
    state_ = state <= 0 ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        GameObject* o = looks[static_cast<size_t>(i)].object;
        if (o && o->activeSelf() != (i == state_)) o->SetActive(i == state_);
    }
    const Look& look = looks[static_cast<size_t>(state_)];
    if (image) {
        // With neither a tint nor an art key, the image keeps whatever the previous state gave it.
        if (look.tint) image->color = look.color;
        if (!look.artKey.empty()) image->artKey = look.artKey;
    }
}

}  // namespace reef::ui
