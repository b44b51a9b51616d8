// Keeps the arena full of computer fish that pass for online players: six when play
// starts, then topped up one at a time to a level-dependent maximum; each bot's
// difficulty follows the player's progress; a boss after every sixth kill of the
// player; clones of a rushing boss; names of dead bots go back into the pool.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/GameFlowTypes.h"
#include "data/BotLevelBase.h"
#include "data/BotNameConfig.h"
#include "data/FishBase.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class BotController;
class FishBehavior;

class BotManager : public Component {
public:
    static inline BotManager* Instance = nullptr;
    static constexpr int kFirstBotId = 100;
    static constexpr int kStartBots = 6;
    static constexpr int kKillsPerBoss = 6;
    static constexpr float kSirenSeconds = 0.5f;
    static constexpr float kBossWarningSeconds = 3;
    static constexpr std::string_view kBotPool = "bot";
    static constexpr int kSpawnTries = 8;

    int32_t CurBot = 0;
    bool isBotCreating = false;
    int32_t botIndex = kFirstBotId;
    std::vector<std::pair<int, BotController*>> botList;  // every live bot, boss and clone
    std::vector<NameInfo> botNameList;
    std::vector<std::string> bossNameList;
    int32_t playerKillCount = 0;
    int32_t bossNameIndex = 0;
    // A larger arena for benchmarks and soak runs; -1 keeps the content's maximum.
    int maxBotOverride = -1;

    // GamePlayConfig.MaxBot plus one bot per four levels of the player, at most four.
    static int MaxBotFor(int configMaxBot, int userLevel);
    // The level indices a new bot is drawn from: [lo, hi). Content too short for the
    // usual window of four is logged once per call and narrowed.
    static void LevelWindow(int levelCount, bool tutorialOver, int playerKills, int userLevel, int& lo, int& hi);
    int maxBot() const;

    void InitBotWithRandomStar(int numberStartBot);
    void CreateBot(int id, bool addHead);
    void CreateCloneBoss(FishBehavior& bossData);
    void MoveBotAwayfromPlayer();
    void BotDead(int botID);
    BotController* FindBot(int id) const;
    // Gives every bot back to the pool (before the match scene goes away).
    void ReturnAll();
    // Every pooled bot forgets its target (see BotManager.cpp).
    static void ForgetSceneTargets();

    // The balance report.
    int bossesSpawned() const { return bossesSpawned_; }
    int botsSpawned() const { return botsSpawned_; }
    int botDeaths() const { return botDeaths_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    Routine ICheckSpawnBots();
    Routine ISpawnBoss();
    void OnPlayerKills(int kills);
    void OnStateChanged(GameState state);
    // A pool name drawn and removed (refilled from the match's twenty when empty).
    NameInfo TakeName();
    std::string NextBossName();
    // A random point outside the view of the camera and of the player's fish.
    Vector2 SpawnPoint() const;
    // A body from the pool "bot" under this manager, named and started; null when the
    // pool has none.
    BotController* SpawnBody(const BotLevelBase& level, const FishBase& record, Vector2 at);
    void Unsubscribe();
    static int UserLevel();
    static GameState MatchState();

    int skillListener_ = 0;
    int stateListener_ = 0;
    int bossesSpawned_ = 0;
    int botsSpawned_ = 0;
    int botDeaths_ = 0;
    // The record a new bot is made from, kept so that its texts' storage is reused and
    // a spawn allocates nothing once the match has seen its longest names.
    FishBase spawnRecord_;
};

}  // namespace reef
