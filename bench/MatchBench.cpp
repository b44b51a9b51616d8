// One headless match frame at full strength: the player on autopilot, up to 14 bots
// that fight (and are replaced as they die), 30 energy pellets and 40 sushi pieces
// that come back as they are eaten. Target: at most 0.1 ms a frame and no heap
// allocation in a steady-state frame; a death or a new bot allocates a little (the
// new bot's records and name plate, the spill's tween sequences, analytics and log
// lines of a kill), which shows as a small average in allocs_per_frame. Routine frames
// and HUD labels allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/HeadlessMatch.h"
#include "ui/match/MatchScreens.h"
#include "match/PlayerController.h"
#include "match/SushiCollect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

namespace {

using namespace reef;

// Keeps 40 sushi pieces in the arena: an eaten piece is put back at a random point.
class SushiKeeper : public Component {
public:
    void Fill(int count) {
        for (int look = 1; count > 0; look = look % 3 + 1, --count) {
            Pool* pool = PoolManager::GetPoolByName("fishMeat" + std::to_string(look));
            GameObject* piece = pool ? pool->GetPooledObject(false) : nullptr;
            if (!piece) return;
            auto* sushi = piece->GetComponent<SushiCollect>();
            pieces_.push_back(sushi);
            Place(*sushi);
        }
    }

protected:
    void Update() override {
        for (SushiCollect* s : pieces_)
            if (!s->CanCatch()) Place(*s);
    }

private:
    void Place(SushiCollect& s) {
        GameObject& o = s.gameObject();
        o.SetParent(&GamePlayManager::Instance->gameObject());
        Vector2 at = EnvironmentManager::Instance->RandomPoint();
        o.localPosition = Vector3(at.x, at.y, 0);
        o.SetActive(true);
        s.Init(7, SushiCollect::kRestingPoints, TypeCollect::sushi);
        GamePlayManager::Instance->SushiAdded();
    }
    std::vector<SushiCollect*> pieces_;
};

void BM_MatchFrame(benchmark::State& state) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = 42;
    options.maxBot = 14;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    GameConfigManager::Instance()->GamePlayConfig.MaxEnergy = 30;
    GamePlayManager* gm = match.Start();
    if (!gm) {
        state.SkipWithError("the match did not start");
        return;
    }
    gm->timeGamePlay = 1e9f;  // the clock never runs out while we measure
    // Nor does a blade end it: the player's fish has no body to hit (the bots still
    // fight, die and come back).
    if (FishBody* body = gm->Player->fishRenderer ? gm->Player->fishRenderer->fishBody : nullptr) body->gameObject().tag = "Untagged";
    auto* keeper = gm->gameObject().AddComponent<SushiKeeper>();
    keeper->Fill(40);
    Engine& engine = match.engine();
    for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);  // pellets stocked, pools and buffers warm

    for (auto _ : state) engine.Frame(1.0 / 60);

    bench::AllocationScope allocs;
    for (int i = 0; i < 600; ++i) engine.Frame(1.0 / 60);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / 600.0;
    state.counters["fish"] = static_cast<double>(gm->PlayerList.size());
    state.counters["pellets"] = gm->EnergyCount;
    state.counters["sushi"] = gm->SushiCount;
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
