#include "match/GamePlayScene.h"

#include <string>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "match/AudioControllerBridge.h"
#include "match/MatchRules.h"
#include "services/audio/AudioController.h"
#include "match/ArenaTemplates.h"
#include "match/GamePlayManager.h"
#include "match/MatchArt.h"
#include "match/MatchTemplates.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "match/standins/StandInAudio.h"
#include "match/standins/StandInCameraFollow.h"
#include "match/standins/StandInHud.h"
#include "match/standins/StandInTryOffer.h"
#include "match/standins/StandInTutorial.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace reef {

void GamePlayScene::Register(Engine& engine) {
    MatchArt::EnsureLoaded();
    MatchTemplates::Register(engine.templates());
    ArenaTemplates::Register(engine.templates());
    engine.scenes().Register(SceneName::GamePlay, [](Scene& scene) { Build(scene); });
}

void GamePlayScene::Build(Scene& scene) {
    Engine& engine = Engine::Current();
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vector3(0, 0, -10);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8;
    auto* follow = cameraObject->AddComponent<StandInCameraFollow>();

    GameObject* ui = scene.CreateObject("UIGamePlay");
    auto* hud = ui->AddComponent<StandInHud>();
    auto* tutorial = ui->AddComponent<StandInTutorial>();
    auto* offer = ui->AddComponent<StandInTryOffer>();
    // The game's audio controller when the start scene made one; a silent stand-in otherwise.
    IMatchAudio* audio = nullptr;
    if (AudioController* controller = MatchRules::FindExisting<AudioController>()) {
        auto* bridge = ui->AddComponent<AudioControllerBridge>();
        bridge->controller = controller;
        audio = bridge;
    } else {
        audio = ui->AddComponent<StandInAudio>();
    }

    // The controller goes first so its Instance is there for everything after it.
    GameObject* root = scene.CreateObject("GamePlayManager");
    root->SetActive(false);
    auto* gm = root->AddComponent<GamePlayManager>();

    GameObject* player = engine.Instantiate(std::string(MatchTemplates::kPlayerFishTemplate));
    if (player) {
        player->name = "Player";
        follow->target = player;
    }
    gm->Player = player ? player->GetComponent<PlayerController>() : nullptr;
    gm->UIGame = hud;
    gm->UIRanking = hud;
    gm->UITutorial = tutorial;
    gm->UITryOffer = offer;
    gm->Audio = audio;
    gm->PlayerPointWhenKill = hud;
    gm->MatchCamera = camera;
    root->SetActive(true);

    GameObject* bots = scene.CreateObject("BotManager");
    bots->AddComponent<BotManager>();
}

}  // namespace reef
