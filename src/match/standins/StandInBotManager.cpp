/*
 * Fills the arena with scripted fish and keeps it filled while a match plays. The first wave comes
 * from the state listener set up in Awake; after that Update adds one bot at a time when its timer
 * runs out and fewer than botCount are alive. Both go through SpawnBots, which takes a fish from
 * TakeBot, gives it a fresh id, name and species, and enters it in the ranking. Bots stay in bots_
 * after death, and an inactive game object is what marks one as free for reuse.
 */
#include "match/standins/StandInBotManager.h"

#include <string>

#include "data/GameConfigManager.h"
#include "match/EnvironmentManager.h"
#include "match/GamePlayManager.h"
#include "match/MatchTemplates.h"
#include "match/PlayerController.h"
#include "match/ScriptedFish.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace reef {

void StandInBotManager::Awake() {
    bots_.reserve(32);
    if (GamePlayManager* gm = GamePlayManager::Instance)
        listener_ = gm->AddOnGameStateChanged([this](GameState s) {
            // The empty check lets only the first ReadyToPlay spawn a wave; later ones find bots_
            // filled.
            if (s == GameState::ReadyToPlay && bots_.empty()) SpawnBots(botCount);
        });
}

void StandInBotManager::OnDestroy() {
    // The listener captures this, so it must be removed before the component goes away.
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->RemoveListener(listener_);
}

int StandInBotManager::aliveCount() const {
    int n = 0;
    // A bot still playing out its death is active but already isDead, so it does not count.
    for (const ScriptedFish* bot : bots_) n += bot->gameObject().activeSelf() && !bot->isDead ? 1 : 0;
    return n;
}

ScriptedFish* StandInBotManager::TakeBot() {
    for (ScriptedFish* bot : bots_)
        if (!bot->gameObject().activeSelf()) {
            bot->gameObject().SetActive(true);
            return bot;
        }
    GameObject* o = gameObject().engine().Instantiate(std::string(MatchTemplates::kScriptedFishTemplate), &gameObject());
    if (!o) return nullptr;
    auto* bot = o->GetComponent<ScriptedFish>();
    // Set once at creation; a reused bot keeps this callback, so it is not connected again on the
    // path above.
    bot->OnDead = [this](ScriptedFish& dead) { BotDead(dead); };
    bots_.push_back(bot);
    return bot;
}

void StandInBotManager::SpawnBots(int count) {
    Engine& engine = gameObject().engine();
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    if (tables.FishDatas.empty()) return;
    for (int i = 0; i < count; ++i) {
        ScriptedFish* fish = TakeBot();
        if (!fish) return;
        int id = nextId_++;
        const FishData& species = tables.FishDatas[static_cast<size_t>(engine.random().RangeInt(0, static_cast<int>(tables.FishDatas.size())))];
        FishBase base;
        base.Id = id;
        // This match's lobby names (the rules' name pool), with their countries online.
        const std::vector<NameInfo>& names = GameConfigManager::Instance()->BotNameConfig.botNameList;
        // Ids start at kFirstBotId, so id 104 gives index 4; with three names the modulo picks
        // names[1], or "Bot 5" when there are none.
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
        fish->Init(base, SpawnPoint());
        if (GamePlayManager* gm = GamePlayManager::Instance) gm->AddPlayer(id, fish);
    }
}

Vector2 StandInBotManager::SpawnPoint() const {
    EnvironmentManager* env = EnvironmentManager::Instance;
    if (!env) return {};
    // Out of the view, and never on top of the player (the view may not have caught up
    // with the player's fish yet when the first bots come).
    GamePlayManager* gm = GamePlayManager::Instance;
    const PlayerController* player = gm ? gm->Player : nullptr;
    Vector2 at = env->RandomPointNotInCamera();
    // The draw above is the first try, so at most kSpawnTries (8) points are drawn; the last is
    // used without a distance check rather than looping on.
    for (int tries = 1; player && tries < kSpawnTries; ++tries) {
        if (Vector2::Distance(at, player->curPosition) >= kMinSpawnDistance) break;
        at = env->RandomPointNotInCamera();
    }
    return at;
}

void StandInBotManager::BotDead(ScriptedFish& bot) {
    ++deaths_;
    // The next bot comes a spawn interval later, when the dead one is free again.
    refillTimer_ = static_cast<float>(GameConfigManager::Instance()->GamePlayConfig.SpawnBotInterval);
    if (GamePlayManager* gm = GamePlayManager::Instance) gm->RemovePlayer(bot.Data.Id);
}

void StandInBotManager::Update() {
    GamePlayManager* gm = GamePlayManager::Instance;
    // An empty bots_ stops here, so topping up never replaces the first wave.
    if (!gm || gm->CurState() != GameState::Playing || bots_.empty()) return;
    refillTimer_ -= Time::deltaTime();
    if (refillTimer_ > 0) return;
    refillTimer_ = static_cast<float>(GameConfigManager::Instance()->GamePlayConfig.SpawnBotInterval);
    if (aliveCount() < botCount) SpawnBots(1);
}

}  // namespace reef
