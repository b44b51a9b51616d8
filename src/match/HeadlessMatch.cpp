/*
 * Runs a whole match on an engine of its own. The constructor makes the engine, the optional
 * physics, the templates, the pools and the session, in that order; Start rolls the bots and loads
 * the scene, and RunToEnd steps frames from there. The match is not stored here but reached
 * through GamePlayManager::Instance, and the session is shared by the process too, so two
 * HeadlessMatch objects alive at once would mix their state.
 */
#include "match/HeadlessMatch.h"

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/GamePlayManager.h"
#include "match/GamePlayScene.h"
#include "match/MatchStateHash.h"
#include "match/MatchTemplates.h"
#include "match/bots/BotManager.h"
#include "persistence/session/GameSession.h"
#include "match/Pilot.h"
#include "match/ui/ITutorialOverlay.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace reef {

HeadlessMatch::HeadlessMatch(Options options, const PhysicsFactory& physics) : options_(std::move(options)) {
    EngineOptions engineOptions;
    engineOptions.seed = options_.seed;
    engine_ = std::make_unique<Engine>(engineOptions);
    if (physics) physics_ = physics(*engine_);
    GamePlayScene::Register(*engine_);
    if (options_.screens) options_.screens(*engine_);
    // The services a match expects from the start scene.
    engine_->DontDestroyOnLoad(&GameConfigManager::Instance()->gameObject());
    GameObject* poolObject = engine_->CreateObject("PoolManager");
    auto* pools = poolObject->AddComponent<PoolManager>();
    MatchTemplates::AppendPools(pools->pools);
    engine_->DontDestroyOnLoad(poolObject);
    pools->Init();

    GameSession& session = GameSession::Instance();
    // The session outlives this object, so whatever an earlier match left in it is cleared before
    // the options go in.
    session.Reset();
    session.HasGameService = true;
    session.CurrentSession.FishId = options_.fishId;
    session.CurrentSession.BladeId = options_.bladeId;
    session.CurrentSession.MapId = options_.mapId;
    session.CurrentSession.PlayerName = options_.playerName;
    session.AssumeTutorialFinished(options_.finishedTutorial);
    session.TutorialSession = options_.finishedTutorial ? -1 : 0;
    session.GameplayMode = options_.online ? GameMode::Online : GameMode::Offline;
}

HeadlessMatch::~HeadlessMatch() {
    // Physics goes before the engine because its factory was handed that engine and may have kept
    // the reference.
    physics_.reset();
    engine_.reset();
}

GamePlayManager* HeadlessMatch::match() const { return GamePlayManager::Instance; }

GamePlayManager* HeadlessMatch::Start() {
    // What the game service does before every match: this match's bot species and names.
    GameConfigManager* configs = GameConfigManager::Instance();
    // Both rolls draw from the engine's seeded random, so swapping them could give the same seed a
    // different match.
    configs->BotLevelConfig.RandomBotAppear(options_.playedCount, engine_->random());
    configs->BotNameConfig.RandomNewBotName(options_.country, engine_->random());
    engine_->scenes().LoadScene(SceneName::GamePlay);
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return nullptr;
    if (auto* bots = engine_->FindObjectOfType<BotManager>()) bots->maxBotOverride = options_.maxBot;
    if (options_.autoplay) {
        auto* pilot = gm->gameObject().AddComponent<Pilot>();
        pilot->skill = options_.autoplaySkill;
        pilot->Attach(gm->UIGame, gm->Player);
        if (gm->UITutorial) gm->UITutorial->SetAutoPlay(true);
    }
    engine_->RunFrames(1);
    return gm;
}

MatchResult HeadlessMatch::RunToEnd(double maxGameSeconds) {
    GamePlayManager* gm = match();
    if (!gm) return {};
    const double step = 1.0 / engine_->clock().targetFrameRate;
    double played = 0;
    // Counts simulated seconds, not real ones: at a target of 50 frames a second each pass adds
    // 0.02. The limit is tested before a frame, so the last one may run slightly past it.
    while (!gm->endShown() && played < maxGameSeconds) {
        engine_->Frame(step);
        played += step;
    }
    return gm->result();
}

uint64_t HeadlessMatch::StateHash() const {
    GamePlayManager* gm = match();
    return gm ? MatchStateHash::Compute(*gm) : 0;
}

}  // namespace reef
