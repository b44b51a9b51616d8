// One headless match frame with every fish's skills at work: the player and 14 bots
// rush all the time on a full tank, each dropping darts, ink or chilly
// waves, and firing a dart or taking a shield per kill, so that some 80 skill objects
// are in the water at once and bump into fish. The fish are shielded again every frame,
// so the darts break shields and the ink and waves test them, but no fish dies: these
// are the steady-state frames of a full arena (the match benchmark covers deaths).
// Target: at most 0.2 ms a frame, and no heap allocation in a steady-state frame;
// allocs_per_quiet_frame counts only the frames in which no fish died or came.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "data/GameConfigManager.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "match/PlayerController.h"
#include "match/bots/BotController.h"
#include "match/bots/BotManager.h"
#include "match/skills/SkillObject.h"
#include "match/skills/SkillTemplates.h"
#include "core/pool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

namespace {

using namespace reef;

// Gives every fish of the match a set of skills and keeps it rushing on a full tank.
class SkillKeeper : public Component {
public:
    static void Arm(FishBehavior& fish, int index) {
        using S = SkillEnum;
        static const std::vector<S> sets[] = {
            {S::RushSpawnDart, S::FireDartPerKill},
            {S::RushSpawnInk, S::Gain4sShieldPerKill},
            {S::RushSpawnChillyWave, S::GainSpeedRushWhenFullEnergy},
        };
        if (fish.Data.FishData && fish.Data.FishData->Skills != sets[index % 3]) fish.Data.FishData->Skills = sets[index % 3];
    }

    // What the keeper itself allocates (a new bot's skill list, the stand-in audio's
    // record of the rush sound) is not the game's: it is taken off the figures.
    static inline uint64_t ownAllocations = 0;

protected:
    void Update() override {
        bench::AllocationScope own;
        Keep();
        ownAllocations += own.Count();
    }

private:
    void Keep() {
        GamePlayManager* gm = GamePlayManager::Instance;
        int i = 0;
        for (auto& [id, fish] : gm->PlayerList) {
            Arm(*fish, i++);
            if (!fish->isInited || fish->isDead) continue;
            fish->CurEnergy = static_cast<float>(fish->MaxEnergy());
            // Shielded again every frame: darts break the shield and ink and waves test
            // it, but nobody dies, so the frames are the steady state of a full arena.
            fish->GiveShield(1);
            if (auto* bot = dynamic_cast<BotController*>(fish)) {
                // Every bot rushes at whatever it chases, by its own steering.
                bot->BotLevel.CanActiveRush = true;
                bot->BotLevel.PercentSwitchTarget = 0;
                bot->BotLevel.RushRate = 1e6f;
            } else if (!fish->isRushing) {
                fish->Rush(true);
            }
        }
    }
};

int SkillObjectsInWater(GameObject& root) {
    static std::vector<SkillObject*> found;
    found.clear();
    root.GetComponentsInChildren(found, false);
    return static_cast<int>(found.size());
}

void BM_SkillMatchFrame(benchmark::State& state) {
    HeadlessMatch::Options options;
    options.seed = 7;
    options.maxBot = 14;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    const GamePlayConfig saved = config;
    config.MaxEnergy = 30;
    GamePlayManager* gm = match.Start();
    if (!gm) {
        state.SkipWithError("the match did not start");
        return;
    }
    gm->timeGamePlay = 1e9f;  // the clock never runs out while we measure
    // Nor does a blade or a dart end it: the player's fish has no body to hit.
    if (FishBody* body = gm->Player->fishRenderer ? gm->Player->fishRenderer->fishBody : nullptr) body->gameObject().tag = "Untagged";
    gm->gameObject().AddComponent<SkillKeeper>();
    Engine& engine = match.engine();
    for (int i = 0; i < 900; ++i) engine.Frame(1.0 / 60);  // pools, buffers and the water filled

    for (auto _ : state) engine.Frame(1.0 / 60);

    BotManager* bots = BotManager::Instance;
    uint64_t all = 0, quiet = 0;
    int quietFrames = 0;
    constexpr int kFrames = 600;
    for (int i = 0; i < kFrames; ++i) {
        const int deaths = bots->botDeaths(), spawned = bots->botsSpawned() + bots->bossesSpawned();
        bench::AllocationScope allocs;
        const uint64_t ownBefore = SkillKeeper::ownAllocations;
        engine.Frame(1.0 / 60);
        const uint64_t n = allocs.Count() - (SkillKeeper::ownAllocations - ownBefore);
        all += n;
        if (bots->botDeaths() == deaths && bots->botsSpawned() + bots->bossesSpawned() == spawned) {
            quiet += n;
            ++quietFrames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(all) / kFrames;
    state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quiet) / quietFrames : 0;
    state.counters["quiet_frames"] = quietFrames;
    state.counters["fish"] = static_cast<double>(gm->PlayerList.size());
    state.counters["skill_objects"] = SkillObjectsInWater(gm->gameObject());
    int grown = 0;
    for (std::string_view name : SkillTemplates::kPoolNames)
        for (GameObject* copy : PoolManager::GetPoolByName(name)->pooledObjects) grown += copy->name.find(" e") != std::string::npos;
    state.counters["pool_growth"] = grown;
    config = saved;
}
BENCHMARK(BM_SkillMatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
