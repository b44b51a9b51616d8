// The least bot manager (a stand-in for the real bot manager): when the match
// becomes ready to play it puts a number of scripted fish into the arena, away from the
// view, named from this match's lobby names (with their countries in an online match),
// and adds them to the ranking. A bot that dies is taken out of the ranking at once
// (BotDead); once its death is over it waits, switched off, to be used again, and while
// the match is playing the arena is topped up to the number of bots, one bot every
// SpawnBotInterval seconds, reusing the waiting ones first.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class ScriptedFish;

class StandInBotManager : public Component {
public:
    static constexpr int kFirstBotId = 100;
    static constexpr float kMinSpawnDistance = 8;  // from the player's fish
    static constexpr int kSpawnTries = 8;
    int botCount = 6;

    // Every bot made so far, living, dying or waiting to be used again.
    const std::vector<ScriptedFish*>& bots() const { return bots_; }
    int aliveCount() const;
    int deaths() const { return deaths_; }
    void SpawnBots(int count);
    // A bot died: it leaves the ranking.
    void BotDead(ScriptedFish& bot);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A bot switched off after its death, or a new one; null when none can be made.
    ScriptedFish* TakeBot();
    Vector2 SpawnPoint() const;
    std::vector<ScriptedFish*> bots_;
    int listener_ = 0;
    int nextId_ = kFirstBotId;
    int deaths_ = 0;
    float refillTimer_ = 0;
};

}  // namespace reef
