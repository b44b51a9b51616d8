#include "match/standins/StandInBotManager.h"

#include <string>

#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/GamePlayManager.h"
#include "match/MatchTemplates.h"
#include "match/ScriptedFish.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace reef {

void StandInBotManager::Awake() {
    if (GamePlayManager* gm = GamePlayManager::Instance)
        listener_ = gm->AddOnGameStateChanged([this](GameState s) {
            if (s == GameState::ReadyToPlay && bots_.empty()) SpawnBots(botCount);
        });
}

void StandInBotManager::OnDestroy() {
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->RemoveListener(listener_);
}

void StandInBotManager::SpawnBots(int count) {
    Engine& engine = gameObject().engine();
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    if (tables.FishDatas.empty()) return;
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kScriptedFishTemplate), &gameObject());
        if (!o) return;
        auto* fish = o->GetComponent<ScriptedFish>();
        int id = kFirstBotId + static_cast<int>(bots_.size());
        const FishData& species = tables.FishDatas[static_cast<size_t>(engine.random().RangeInt(0, static_cast<int>(tables.FishDatas.size())))];
        FishBase base;
        base.Id = id;
        // This match's lobby names (the rules' name pool), with their countries online.
        const std::vector<NameInfo>& names = GameConfigManager::Instance()->BotNameConfig.botNameList;
        const size_t index = static_cast<size_t>(id - kFirstBotId);
        if (!names.empty()) {
            const NameInfo& pick = names[index % names.size()];
            base.Name = pick.Name;
            if (GameSession::Instance().GameplayMode == GameMode::Online) base.CountryCode = pick.Country;
        } else {
            base.Name = "Bot " + std::to_string(index + 1);
        }
        base.FishData = tables.GetFishById(species.Id);
        base.BladeData = tables.GetBladeById(species.Id);
        Vector2 at = EnvironmentManager::Instance ? EnvironmentManager::Instance->RandomPointNotInCamera() : Vector2{};
        fish->Init(base, at);
        bots_.push_back(fish);
        if (GamePlayManager* gm = GamePlayManager::Instance) gm->AddPlayer(id, fish);
    }
}

}  // namespace reef
