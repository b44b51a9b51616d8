#include "flow/GameScenes.h"

#include "core/DoOnMainThread.h"
#include "core/GameFlowTypes.h"
#include "flow/GameService.h"
#include "core/GlobalData.h"
#include "core/MessageBus.h"
#include "core/RunReport.h"
#include "persistence/Settings.h"
#include "core/TimeManager.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "persistence/UserDataService.h"
#include "persistence/WebCommunication.h"
#include "services/progression/ProgressionMapManager.h"
#include "platform/core/Engine.h"
#include "services/ads/AdsMAXHelper.h"
#include "services/ads/AdsMAXManager.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "services/device/FrameBudgetWatcher.h"
#include "services/device/FrameOverlay.h"
#include "services/device/HardwareInfo.h"
#include "services/device/QualitySettings.h"
#include "services/audio/AudioController.h"
#include "services/location/LocationService.h"
#include "services/rating/ATTService.h"
#include "services/remoteconfig/FirebaseManager.h"
#include "match/GamePlayScene.h"
#include "match/MatchTemplates.h"
#include "gui/GUIManager.h"
#include "gui/GUIScreenRegistry.h"

namespace reef {

void GameScenes::Register(Engine& engine) {
    engine.scenes().Register(SceneName::Initial, BuildInitial);
    engine.scenes().Register(SceneName::Main, BuildMain);
    GamePlayScene::Register(engine);
    engine.scenes().AddSceneLoaded([](Scene& scene) { RunReport::Instance().Write("scene", {{"name", scene.name()}}); });
}

void GameScenes::BuildInitial(Scene& scene) {
    Engine& engine = Engine::Current();
    // Every service sits on persistent roots; loading the start scene again finds them
    // by name and drops the copies (GlobalData).
    GameObject* services = scene.CreateObject("Services");
    services->SetActive(false);  // built whole before the first Awake
    services->AddComponent<GlobalData>();
    services->AddComponent<DoOnMainThread>();
    services->AddComponent<MessageBus>();
    services->AddComponent<TimeManager>();
    services->AddComponent<GameConfigManager>();
    services->AddComponent<UserDataService>();
    // In the web-host flow the host keeps the player's data: the bridge is the
    // preference door's from the first read on, and the user record loads through it.
    if (GameService::IsWebGLFlow() && !WebCommunication::IsInstanceValid())
        services->AddComponent<WebCommunication>()->StartWebFlow();
    services->AddComponent<ProgressionMapManager>();
    services->AddComponent<AnalyticService>();
    services->AddComponent<UserPropertiesTracker>();
    services->AddComponent<HardwareInfo>();
    services->AddComponent<FrameBudgetWatcher>();
    const std::string showFps = Settings::Current().Get("show_fps");
    services->AddComponent<FrameOverlay>()->visible = showFps == "1" || showFps == "true";
    services->AddComponent<FirebaseManager>()->remoteConfigUrl = Settings::Current().Get("remote_config_url");
    services->AddComponent<LocationService>()->serverURL = Settings::Current().Get("geolocation_url");
    services->AddComponent<ATTService>();
    services->AddComponent<AdsMAXHelper>();
    services->AddComponent<AdsMAXManager>();
    services->AddComponent<AudioController>();
    auto* pools = services->AddComponent<PoolManager>();
    MatchTemplates::AppendPools(pools->pools);  // the match's pick-ups
    services->AddComponent<GameService>();

    GUIManager* gui = CreateGUIManager(engine);
    if (gui) gui->gameObject().AddComponent<GlobalData>();
    services->SetActive(true);
    // The quality of the stored choice (Auto: from the hardware score) before the first frame.
    QualitySettings::Apply();
}

void GameScenes::BuildMain(Scene& scene) {
    // The menus are screens over the persistent screen manager; the scene holds
    // only what they draw behind them.
    scene.CreateObject("MainRoot");
}

}  // namespace reef
