#include "match/GamePlayScene.h"

#include <string>
#include <vector>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "match/AudioControllerBridge.h"
#include "match/MatchRules.h"
#include "services/audio/AudioController.h"
#include "match/ArenaTemplates.h"
#include "match/FishRenderer.h"
#include "match/CameraController.h"
#include "match/GamePlayManager.h"
#include "match/MatchArt.h"
#include "match/MatchTemplates.h"
#include "match/NameCanvas.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "match/standins/StandInAudio.h"
#include "match/TryOfferDoor.h"
#include "match/TutorialEventHolder.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/IPointFloating.h"
#include "match/ui/IRankingPanel.h"
#include "match/ui/ITutorialOverlay.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "gui/GUIBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"

namespace reef {

void GamePlayScene::Register(Engine& engine) {
    MatchArt::EnsureLoaded();
    MatchTemplates::Register(engine.templates());
    ArenaTemplates::Register(engine.templates());
    engine.scenes().Register(SceneName::GamePlay, [](Scene& scene) { Build(scene); });
    // Pick-ups and fish parts come from pools that outlive the match: they go home
    // before the match scene is destroyed, or the pools would lose them with it.
    engine.scenes().AddSceneUnloading([](Scene& scene) {
        if (scene.name() == SceneName::GamePlay) ReturnPooledObjects(scene);
    });
}

void GamePlayScene::ReturnPooledObjects(Scene& scene) {
    std::vector<FishRenderer*> renderers;
    for (size_t i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i)->GetComponentsInChildren(renderers, true);
    for (FishRenderer* r : renderers) r->ReturnToPool();
    if (GamePlayManager* gm = GamePlayManager::Instance; gm && gm->gameObject().scene() == &scene) gm->ClearAll();
}

namespace {
// Opens a match screen of the screen framework and hands back its view as the
// interface the match talks to; null when that screen is not there (headless matches
// without the menus run on the stand-ins).
template <typename I>
I* OpenScreen(int slot, std::vector<int>& opened) {
    if (!GUIManagerBase::IsInstanceValid() || !GUIScreenRegistry::Instance().Find(slot)) return nullptr;
    GUIManagerBase* screens = GUIManagerBase::Instance();
    if (!screens->ShowGUI(slot)) return nullptr;
    GUIBase* view = screens->GetGUI<GUIBase>(slot);
    I* as = dynamic_cast<I*>(view);
    if (!as) {
        Log::Error("[GamePlay] The screen in slot " + std::to_string(slot) + " is not the match's");
        screens->HideGUI(slot);
        return nullptr;
    }
    opened.push_back(slot);
    return as;
}
}  // namespace

void GamePlayScene::Build(Scene& scene) {
    Engine& engine = Engine::Current();
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vector3(0, 0, -10);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 8;
    cameraObject->AddComponent<CameraController>();

    std::vector<int> opened;
    IGamePlayHud* hud = OpenScreen<IGamePlayHud>(GUIName::GUI_GamePlayHandler, opened);
    IRankingPanel* ranking = OpenScreen<IRankingPanel>(GUIName::GUI_RankingHandler, opened);
    ITutorialOverlay* tutorial = OpenScreen<ITutorialOverlay>(GUIName::GUI_TutorialHandler, opened);
    IPointFloating* floating = dynamic_cast<IPointFloating*>(hud);

    GameObject* ui = scene.CreateObject("UIGamePlay");
    // Without its screens the match still runs, unseen and unsteered.
    if (!hud || !ranking || !tutorial) Log::Error("[GamePlay] The match's screens are not registered");
    auto* offer = ui->AddComponent<TryOfferDoor>();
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
    if (player) player->name = "Player";
    gm->Player = player ? player->GetComponent<PlayerController>() : nullptr;
    gm->UIGame = hud;
    gm->UIRanking = ranking;
    gm->UITutorial = tutorial;
    gm->UITryOffer = offer;
    gm->Audio = audio;
    gm->PlayerPointWhenKill = floating;
    gm->MatchScreens = opened;
    gm->MatchCamera = camera;
    // The guided match's scenery: its intro plays on the player's fish.
    auto* scenery = root->AddComponent<TutorialEventHolder>();
    scenery->fishBody = scenery->fishBody2 = player ? player->GetComponentInChildren<FishRenderer>(true) : nullptr;
    scenery->worldLocationHolder = root;
    // The name labels stand in the match's world, drawn by its camera over the fish.
    GameObject* names = scene.CreateObject("UIName");
    gm->UIName = names->AddComponent<NameCanvas>();
    gm->UIName->UICamera = camera;
    root->SetActive(true);

    GameObject* bots = scene.CreateObject("BotManager");
    bots->AddComponent<BotManager>();
}

}  // namespace reef
