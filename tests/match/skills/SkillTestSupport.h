// The fixture of the skill tests: a match in play with the game's default tunables, the
// match's pools, a stand-in HUD, and fish with chosen skill lists.
#pragma once

#include <cmath>
#include <vector>

#include "../MatchTestSupport.h"
#include "core/TimeManager.h"
#include "match/Collectable.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/SushiCollect.h"
#include "match/MatchResult.h"
#include "match/bots/BotController.h"
#include "match/bots/BotManager.h"
#include "match/skills/FishChillyWaveFloating.h"
#include "match/skills/FishDartFloating.h"
#include "match/skills/FishDartForward.h"
#include "match/skills/FishInkFloating.h"
#include "match/skills/SkillTemplates.h"
#include "match/standins/StandInAudio.h"
#include "../fakes/FakeHud.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/Time.h"

namespace reef::test {

// The constructor builds a running match and the destructor puts the shared settings back. A test
// adds its own fish through the helpers, and calls Bots() only if it needs a bot manager.
class SkillTest : public MatchTest {
protected:
    SkillTest() {
        PreferenceStore::SetCurrent(&prefs);
        // The game's own defaults, whatever the delivered content tunes.
        savedConfig = config();
        // Reset before the arena, the controller and the pools are made, so that whatever they
        // read from it while being built is a default.
        config() = GamePlayConfig{};
        env = MakeArena(-40, 40, -30, 30, {200, 200});
        gm = MakeController(GameState::Playing);
        pools = MakePools();
        GameObject* ui = engine.CreateObject("ui");
        hud = ui->AddComponent<FakeHud>();
        audio = ui->AddComponent<StandInAudio>();
        // One fake stands in for three parts of the HUD, so what they are told ends up in the same
        // object.
        gm->UIGame = hud;
        gm->UIRanking = hud;
        gm->PlayerPointWhenKill = hud;
        gm->Audio = audio;
    }
    ~SkillTest() override {
        // Still null unless the test called Bots().
        if (bots) bots->ReturnAll();
        config() = savedConfig;
        // The store is a member of this fixture and dies with it, so the global pointer must not
        // outlive it.
        PreferenceStore::SetCurrent(nullptr);
    }

    FishBase WithSkills(int id, std::vector<SkillEnum> skills, const std::string& fishId = "Ryu") {
        FishBase b = Base(id, fishId);
        b.FishData->Skills = std::move(skills);
        return b;
    }
    // The player's fish (it does not steer itself).
    PlayerController* Player(std::vector<SkillEnum> skills, Vector2 at = {}) {
        PlayerController* p = MakePlayer(at, WithSkills(0, std::move(skills)));
        // The player takes id 0. A test that makes a second one has to call RemovePlayer(0) first.
        gm->Player = p;
        gm->AddPlayer(0, p);
        return p;
    }
    BotController* Bot(std::vector<SkillEnum> skills, Vector2 at, int id, bool boss = false) {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate));
        auto* bot = o->GetComponent<BotController>();
        FishBase b = WithSkills(id, std::move(skills));
        b.IsBoss = boss;
        // Init applies the start-of-life skills, so the skill list and the boss flag must be in
        // the data before this call.
        bot->Init(b, at);
        return bot;
    }
    // A fish without skills, far from the origin where most tests play, so that it does not get in
    // their way.
    BotController* Victim(int id, bool boss = false) { return Bot({}, {30, 20}, id, boss); }
    BotManager* Bots() {
        GameConfigManager::Instance()->BotLevelConfig.RandomBotAppear(0, engine.random());
        GameObject* o = engine.CreateObject("BotManager");
        bots = o->AddComponent<BotManager>();
        // With no bots of the manager's own, a test can expect botList to be empty until a clone
        // is made.
        bots->maxBotOverride = 0;
        return bots;
    }
    static Collider2D* BodyOf(FishBehavior* f) {
        return f->fishRenderer->fishBody->gameObject().GetComponent<Collider2D>();
    }
    template <typename T> std::vector<T*> Live() {
        std::vector<T*> out;
        // Only active objects under the match are found, so those resting in a pool are not
        // counted.
        gm->gameObject().GetComponentsInChildren(out, false);
        return out;
    }
    template <typename T> int Count() { return static_cast<int>(Live<T>().size()); }
    void Seconds(double s, double fps = 60) {
        // Time passes in whole frames, rounded to the nearest: 0.2 seconds at 60 a second are 12
        // frames.
        int n = static_cast<int>(std::lround(s * fps));
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / fps);
    }
    // No death slow motion: game time runs at the frame rate.
    static void Calm() {
        // The manager is asked for without insisting that there is one, hence the null check.
        if (TimeManager* t = TimeManager::GetInstance(false)) t->isSlowdown = false;
        Time::SetTimeScale(1);
    }

    MemoryPreferenceStore prefs;
    GamePlayConfig savedConfig;
    EnvironmentManager* env = nullptr;
    GamePlayManager* gm = nullptr;
    PoolManager* pools = nullptr;
    FakeHud* hud = nullptr;
    StandInAudio* audio = nullptr;
    BotManager* bots = nullptr;
};

}  // namespace reef::test
