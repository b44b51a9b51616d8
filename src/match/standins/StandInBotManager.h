// The least bot manager: when the match becomes ready to play it puts a number of
// scripted fish into the arena, away from the view, named from this match's lobby names
// (with their countries in an online match), adds them to the ranking, and takes them
// out of it when they leave.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace reef {

class ScriptedFish;

class StandInBotManager : public Component {
public:
    static constexpr int kFirstBotId = 100;
    int botCount = 6;

    const std::vector<ScriptedFish*>& bots() const { return bots_; }
    void SpawnBots(int count);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<ScriptedFish*> bots_;
    int listener_ = 0;
};

}  // namespace reef
