// A player for the targets whose parser feeds the user record or the progression
// ladder: a fresh in-memory preference store (optionally holding a stored user record),
// the catalogue of the delivered tables, and a user-data service and a ladder owner made
// for this input alone and destroyed after it, so no state leaks from one input to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "data/DataJson.h"
#include "data/FishDataConfig.h"
#include "data/GamePlayConfig.h"
#include "persistence/GameCatalogue.h"
#include "persistence/UserDataService.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "platform/core/GameObject.h"
#include "services/progression/ProgressionMapManager.h"

namespace reef::fuzz {

// The catalogue of the delivered fish data and gameplay tables (set once).
inline void UseDeliveredCatalogue() {
    static const bool once = [] {
        FishDataConfig fish;
        GamePlayConfig gamePlay;
        JsonReadContext quiet{"content", nullptr, false, false};
        if (auto text = ContentText("configs/fishdataconfig.json")) FromJsonText(*text, fish, quiet);
        if (auto text = ContentText("configs/gameplayconfig.json")) FromJsonText(*text, gamePlay, quiet);
        GameCatalogue::SetCurrent(GameCatalogue::FromTables(fish, gamePlay));
        // The ladder owner reads no resource behind the target's back.
        ProgressionMapManager::SetResourceLoader([](const std::string&) { return std::optional<std::string>(); });
        return true;
    }();
    (void)once;
}

class Player {
public:
    explicit Player(std::optional<std::string_view> storedRecord = std::nullopt) {
        Quiet();
        UseDeliveredCatalogue();
        PreferenceStore::SetCurrent(&store_);
        if (storedRecord) store_.SetString(UserDataService::USER_DATA_PREF, std::string(*storedRecord));
        object_ = SharedEngine().CreateObject("[@FuzzPlayer]");
        users_ = object_->AddComponent<UserDataService>();
        ladder_ = object_->AddComponent<ProgressionMapManager>();
        FUZZ_CHECK(UserDataService::Instance() == users_);
        FUZZ_CHECK(ProgressionMapManager::Instance() == ladder_);
        users_->LoadRecord();
        FUZZ_CHECK(users_->userData() != nullptr);
    }
    ~Player() {
        SharedEngine().DestroyImmediate(object_);
        PreferenceStore::SetCurrent(nullptr);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    UserDataService& users() { return *users_; }
    UserData& record() { return *users_->userData(); }
    ProgressionMapManager& ladder() { return *ladder_; }
    MemoryPreferenceStore& store() { return store_; }

    // What the end of a match does to the ladder: the heads of the step, then the move on.
    void FinishSteps(int steps) {
        for (int i = 0; i < steps && !ladder_->isFinishProgressMap; ++i) {
            users_->AddFragmentToProgress(record().TargetFragmentProgression);
            ladder_->RefreshProgressStatus(true);
        }
    }

private:
    MemoryPreferenceStore store_;
    GameObject* object_ = nullptr;
    UserDataService* users_ = nullptr;
    ProgressionMapManager* ladder_ = nullptr;
};

}  // namespace reef::fuzz
