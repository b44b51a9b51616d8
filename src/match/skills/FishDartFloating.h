// A dart a rushing fish drops behind it: it stays where it was dropped and cuts like its
// owner's blade (it breaks shields and kills, and the kill is the owner's). Pool
// "dartFloating"; two looks, for darts of the player and of bots.
#pragma once

#include "match/skills/SkillObject.h"

namespace reef {

class FishDartFloating : public SkillObject {
public:
    static constexpr float kSpinDegreesPerSecond = 90;

    GameObject* PlayerMesh = nullptr;
    GameObject* BotMesh = nullptr;

    void Init(FishBehavior& owner, bool isFromPlayer, float timeout);

protected:
    void Step(float dt) override;
    void OnContact(Collider2D& other) override;
};

}  // namespace reef
