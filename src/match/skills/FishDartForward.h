// A dart a fish fires ahead of it after a kill: it flies straight along the fish's
// heading and cuts like the owner's blade; a dart that kills is spent, one that only
// breaks a shield flies on. Pool "dartForward"; its shot effect comes from the pool
// "dartEffectShoot" and goes back with it.
#pragma once

#include "match/skills/SkillObject.h"
#include "platform/core/Math.h"

namespace reef {

class FishDartForward : public SkillObject {
public:
    // How far ahead of the fish the dart starts.
    static constexpr float kStartAhead = 2;
    // Added to the life of a dart that killed, so that it goes on its next frame.
    static constexpr float kSpentTime = 1000;

    float Speed = 0;
    Vector2 Direction;
    GameObject* sfxShot = nullptr;

    void Init(FishBehavior& owner, Vector2 direction, float speed, float timeout);
    void ReturnToPool() override;

protected:
    void Step(float dt) override;
    void OnContact(Collider2D& other) override;
};

}  // namespace reef
