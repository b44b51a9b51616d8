// A ring of icy water a rushing fish leaves behind: a fish that swims into it is slowed
// for a while. Its owner and shielded fish are spared. Pool "chillyWaveFloating"; two
// looks, for waves of the player and of bots.
#pragma once

#include "match/skills/SkillObject.h"

namespace reef {

class FishChillyWaveFloating : public SkillObject {
public:
    static constexpr float kPulseSeconds = 0.9f;

    GameObject* PlayerMesh = nullptr;
    GameObject* BotMesh = nullptr;

    void Init(FishBehavior& owner, bool isFromPlayer, float timeout);

protected:
    void Step(float dt) override;
    void OnContact(Collider2D& other) override;
};

}  // namespace reef
