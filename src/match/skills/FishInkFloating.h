// A cloud of ink a rushing fish leaves behind: a fish that swims into it is inked
// (only the player's view is covered). Its owner and shielded fish are spared. Pool
// "inkFloating".
#pragma once

#include "match/skills/SkillObject.h"

namespace reef {

class FishInkFloating : public SkillObject {
public:
    static constexpr float kDriftDegreesPerSecond = 12;

    void Init(FishBehavior& owner, float timeout) { Begin(owner, timeout); }

protected:
    void Step(float dt) override;
    void OnContact(Collider2D& other) override;
};

}  // namespace reef
