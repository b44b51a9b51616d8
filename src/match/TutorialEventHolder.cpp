/*
 * Runs the timed scenery of the guided match on coroutines: a pose change on the second fish and a
 * spill of sushi from its head. PlayIntro starts the timeline, which calls SetFish2State and
 * SpawnTeeth at its beats. The spill is a coroutine of its own, so it outlives a stopped intro.
 */
#include "match/TutorialEventHolder.h"

#include <string>

#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/FishRenderer.h"
#include "match/SushiCollect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

const char* TutorialEventHolder::StateName(FishState state) {
    switch (state) {
        case FishState::Idle: return "Idle";
        case FishState::Move: return "Move";
        case FishState::Rush: return "Rush";
        case FishState::Rush_Lvl2: return "Rush_Lvl2";
        case FishState::Rush_Lvl3: return "Rush_Lvl3";
        case FishState::Dead: return "Dead";
    }
    return "";
}

void TutorialEventHolder::Awake() { Instance = this; }

void TutorialEventHolder::OnDestroy() {
    // A newer holder may have taken Instance already, and it must not be cleared by the old one.
    if (Instance == this) Instance = nullptr;
}

void TutorialEventHolder::PlayIntro() {
    // Ending a running intro first keeps two timelines from setting the fish's pose in turn.
    StopIntro();
    intro_ = StartCoroutine(IIntro());
}

void TutorialEventHolder::StopIntro() {
    if (intro_) StopCoroutine(intro_);
    intro_ = {};
}

Routine TutorialEventHolder::IIntro() {
    co_await Seconds(kIntroRushAt);
    SetFish2State(FishState::Rush);
    // The waits are differences between beats: 0.3, then 0.15, then 0.55 seconds, which land on
    // 0.3, 0.45 and 1.0.
    co_await Seconds(kIntroSpillAt - kIntroRushAt);
    SpawnTeeth(kIntroSpillSeconds);
    co_await Seconds(kIntroSettleAt - kIntroSpillAt);
    SetFish2State(FishState::Idle);
    // Clearing the handle at the end makes introPlaying report false.
    intro_ = {};
}

void TutorialEventHolder::SetFish2State(FishState fishState) {
    if (!fishBody2) return;
    Log::Info(std::string("Set Fish 2 state ") + StateName(fishState));
    fishBody2->SetFishState(fishState);
}

void TutorialEventHolder::SpawnTeeth(float spawnTime) { StartCoroutine(C_SpawnTeeth(spawnTime)); }

Routine TutorialEventHolder::C_SpawnTeeth(float spawnTime) {
    const int count = kPieces;
    std::vector<GameObject*> spawned;
    spawned.reserve(count);
    Random& random = gameObject().engine().random();
    const int32_t energy = GameConfigManager::Instance()->GamePlayConfig.EnergyShushiValue;
    // Three pieces split the half circle into slices of 60 degrees: 0 to 60, 60 to 120 and 120 to
    // 180.
    const float slice = static_cast<float>(180 / count);
    for (int i = 0; i < count; ++i) {
        Pool* pool = PoolManager::GetPoolByName("fishMeat" + std::to_string(random.RangeInt(1, 4)));
        GameObject* piece = pool ? pool->GetPooledObject(false) : nullptr;
        if (piece) {
            // The parent is set before the position, so the placement is made under the parent the
            // piece will keep.
            if (worldLocationHolder) piece->SetParent(worldLocationHolder);
            if (fishBody2) {
                Vector2 head = fishBody2->HeadPoint();
                piece->SetPosition(Vector3(head.x, head.y, piece->position().z));
            } else {
                piece->localPosition = gameObject().localPosition;
            }
            piece->localScale = Vector3::One();
            piece->SetActive(true);
            if (auto* sushi = piece->GetComponent<SushiCollect>()) {
                Vector3 c = worldLocationHolder ? worldLocationHolder->localPosition : Vector3::Zero();
                sushi->InitWithDriftDelay(energy, {c.x, c.y}, 1, static_cast<float>(i) * slice,
                                          static_cast<float>(i + 1) * slice, 2, 4);
            }
            spawned.push_back(piece);
        }
        // A spill of 0.6 seconds waits 0.2 after each turn, also when the pool gave no piece, so
        // the total time stays the same.
        co_await Seconds(spawnTime / static_cast<float>(count));
    }
    // The remaining 0.9 seconds bring the whole to 1.5. The third piece leaves at 0.4 and drifts
    // for one second, so it arrives just before all are switched off.
    co_await Seconds(kShownSeconds - spawnTime);
    for (GameObject* piece : spawned) piece->SetActive(false);
}

}  // namespace reef
