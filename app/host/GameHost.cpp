#include "GameHost.h"

#include "MatchFlow.h"
#include "HostBackends.h"
#include "DeviceOverrides.h"
#include "ScreenOpener.h"
#include "PopupPilot.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/GameFlowTypes.h"
#include "flow/GameScenes.h"
#include "core/RunReport.h"
#include "persistence/Settings.h"
#include "data/AssetPlaceholderArt.h"
#include "data/FlagArt.h"
#include "data/GameConfigManager.h"
#include "match/GamePlayManager.h"
#include "match/GamePlayScene.h"
#include "persistence/FileUtilities.h"
#include "persistence/UserDataService.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Engine.h"
#include "platform/system/Device.h"
#include "services/screen/TakingScreenShot.h"
#include "platform/system/Http.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/PreferenceStore.h"
#include "platform/system/Resources.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/backends/headless/MemoryPreferenceStore.h"
#include "flow/GameService.h"
#include "services/analytics/AnalyticsRuntime.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "ui/devconfig/GameConfig.h"
#include "ui/kit/SideScreens.h"
#include "ui/menus/ChoseFish.h"
#include "ui/ocean/MapOcean.h"
#include "ui/rating/Rating.h"
#include "ui/match/MatchScreens.h"
#include "ui/match/UIGamePlay.h"
#include "ui/menus/LoadingScreen.h"
#include "ui/menus/MenuScreens.h"
#include "ui/ads/HouseAdScreen.h"
#include "ui/popups/PopupScreens.h"
#include "services/ads/AdSettings.h"
#include "services/ads/IAdNetwork.h"
#include "services/ads/LocalAdNetwork.h"

namespace reef {

namespace {
// The start scene's game service. Its accessor registers it only on first use, so the
// registered pointer alone can be empty while the service is there: look it up.
GameService* RunningGame() {
    if (GameService* game = GameService::GetInstance(false)) return game;
    return GameService::Instance();
}

std::optional<std::string> ProcessEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
}
}  // namespace

GameHost::GameHost(Engine& engine, GameHostOptions options) : engine_(engine), options_(std::move(options)) {}

GameHost::~GameHost() {
    Stop();
    UIGamePlay::OnHomeClicked = nullptr;
    MapOcean::OnPlayGame = nullptr;
    GameConfig::OnGoHome = nullptr;
    GamePlayManager::Navigate = nullptr;
    GamePlayManager::RestartWithFish = nullptr;
    if (adNetwork_ && IAdNetwork::Current() == adNetwork_) IAdNetwork::SetCurrent(nullptr);
    UserDataService::SetGamePlayQuery(nullptr);
    if (options_.webFlow) GameService::SetWebGLFlow(false);
    physics_.reset();
    analytics_.reset();
    if (deviceOverrides_ && DeviceInfo::Current() == deviceOverrides_.get()) DeviceInfo::SetCurrent(realDevice_);
    deviceOverrides_.reset();
    if (PreferenceStore::Current() == ownStore_.get()) PreferenceStore::SetCurrent(nullptr);
    if (HttpClient::Current() == ownHttp_.get()) HttpClient::SetCurrent(nullptr);
    RunReport::Instance().Close();
}

bool GameHost::Start() {
    // Settings: defaults, then the settings file and the environment, then --set.
    if (options_.readSettingsFromProcess) {
        Settings::SetCurrent(Settings::Load(Settings::ProcessSources(options_.settings)));
    } else {
        Settings settings;
        for (const std::string& kv : options_.settings) {
            size_t eq = kv.find('=');
            if (eq != std::string::npos) settings.Set(kv.substr(0, eq), kv.substr(eq + 1));
        }
        Settings::SetCurrent(settings);
    }

    if (!options_.contentDir.empty()) Resources::SetRoot(options_.contentDir);
    // The web build sets the flow itself before it starts the game; a desktop asks for
    // it with --web-flow. The start scene then brings up the host bridge.
    if (options_.webFlow) GameService::SetWebGLFlow(true);

    // What reachability and safe area the game sees (tests and QA force them).
    std::optional<NetworkReachability> reachability;
    std::optional<SafeAreaInsets> insets;
    if (DeviceOverrides::FromSettings(reachability, insets) && DeviceInfo::Current()) {
        realDevice_ = DeviceInfo::Current();
        deviceOverrides_ = std::make_unique<DeviceOverrides>(*realDevice_, reachability, insets);
        DeviceInfo::SetCurrent(deviceOverrides_.get());
    }

    if (options_.store) {
        PreferenceStore::SetCurrent(options_.store);
    } else {
        dataDir_ = Settings::DataFolder(ProcessEnv, options_.dataDir);
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        if (ec) {
            Log::Error("Cannot make the data folder " + dataDir_ + ": " + ec.message());
            return false;
        }
        FileUtilities::SetWritableFolder(dataDir_);
        // Confined to the data folder with its links followed: a store file that is a
        // link leading out of the folder is refused (logged), never written through.
        std::string storePath = FileUtilities::GetWritablePath(DefaultHostBackends().storeFileName);
        if (!storePath.empty()) {
            ownStore_ = DefaultHostBackends().openStore(storePath);
        } else {
            Log::Error("[Prefs] The preference store in " + dataDir_ +
                       " is not used (see above); this run keeps its settings in memory only");
            auto memory = std::make_unique<MemoryPreferenceStore>();
            memory->SetFailFlushes(true);  // nothing reaches the disk, and flushes say so
            ownStore_ = std::move(memory);
        }
        PreferenceStore::SetCurrent(ownStore_.get());
    }

    if (options_.http) {
        HttpClient::SetCurrent(options_.http);
    } else {
        ownHttp_ = DefaultHostBackends().makeHttp();
        HttpClient::SetCurrent(ownHttp_.get());
    }

    // Analytics events go to the data folder (and the collector, when one is set); a run
    // without a data folder (tests with their own store) keeps them in the log only.
    // (A test with its own store may still name a data folder for them.)
    const std::string analyticsRoot = !dataDir_.empty() ? dataDir_ : options_.dataDir;
    if (!analyticsRoot.empty()) {
        std::string folder = FileUtilities::Resolve(analyticsRoot, "analytics", false).value_or(std::string());
        if (!folder.empty())
            analytics_ = std::make_unique<AnalyticsRuntime>(folder, Settings::Current().Get("analytics_url"),
                                                            HttpClient::Current());
    }

    if (!options_.reportPath.empty() && !RunReport::Instance().Open(options_.reportPath)) return false;

    physics_ = CreateBox2DPhysicsWorld(engine_);

    // Screens, the match and the scenes; then the start scene boots the game.
    RegisterLoadingScreen(engine_);
    RegisterMatchScreens(engine_);
    RegisterMenuScreens(engine_);
    RegisterSideScreens(engine_);
    RegisterPopupScreens(engine_);
    // The pause panel's Home: the match was cleared by the panel; the game goes home.
    // (Found, not only registered: the service registers itself on first use.)
    UIGamePlay::OnHomeClicked = [] {
        if (GameService* game = RunningGame()) game->Home();
    };
    // The end screen's buttons lead on through the game service.
    GamePlayManager::Navigate = [this](const std::string& where) {
        // The run has played the matches it was asked for: it ends on this screen.
        if (finished()) return;
        GameService* game = RunningGame();
        if (!game) {
            Log::Error("[GameHost] No game service to go on to " + where);
            return;
        }
        if (where == "home") game->Home();
        else if (where == "shop") game->Shop();
        else if (where == "restart_new_skin") game->RestartGamePlayWithNewSkin();
        else game->Replay();
    };
    GamePlayManager::RestartWithFish = [this](const std::string& fishId) {
        if (finished()) return;
        if (GameService* game = RunningGame()) game->RestartGamePlayWithNewSkin(fishId);
        else Log::Error("[GameHost] No game service to play " + fishId + " with");
    };
    // The ocean popup's play starts a match in that ocean.
    MapOcean::OnPlayGame = [](const std::string& name, const std::string& fish, const std::string& blade,
                              const std::string& map) {
        if (GameService* game = RunningGame()) game->PlayGame(name, fish, blade, map);
    };
    GameConfig::OnGoHome = [] {
        if (GameService* game = RunningGame()) game->Home();
    };
    // Fish selection asks the rating screen's pacing whether to prompt, and walks a
    // player who just opened the oceans through them until that walk is finished.
    ChoseFish::IsRatingDue = [] { return Rating::IsShowRate(); };
    ChoseFish::IsOceanTutorialDone = [] { return MapOcean::IsFinishTutorial(); };
    GameScenes::Register(engine_);

    // The ad network of this build: house ads on their own screen; nothing leaves the
    // machine.
    GameObject* adsRoot = engine_.CreateObject("[Ads]");
    engine_.DontDestroyOnLoad(adsRoot);
    auto* houseAds = adsRoot->AddComponent<HouseAdScreen>();
    adNetwork_ = adsRoot->AddComponent<LocalAdNetwork>();
    adNetwork_->settings = AdSettings::Read([](std::string_view name) { return Settings::Current().Get(name); });
    adNetwork_->display = houseAds;
    IAdNetwork::SetCurrent(adNetwork_);

    // The user record's periodic save waits while a match is on.
    UserDataService::SetGamePlayQuery([] { return GamePlayManager::Instance != nullptr; });

    GameObject* flow = engine_.CreateObject("[MatchFlow]");
    engine_.DontDestroyOnLoad(flow);
    matchFlow_ = flow->AddComponent<MatchFlow>();
    matchFlow_->autoplay = options_.autoplay;
    matchFlow_->matchesToPlay = options_.matches;
    matchFlow_->autoplaySkill = options_.autoplaySkill;
    matchFlow_->retryDelay = options_.retryDelay;
    if (options_.autoplay) {
        popupPilot_ = flow->AddComponent<PopupPilot>();
        popupPilot_->ads = houseAds;
        popupPilot_->pause = options_.retryDelay > 0 ? 0.6f : 0.2f;
        if (!PopupPilot::ParsePolicy(options_.autoplayAds, popupPilot_->policy))
            Log::Warning("[Autoplay] Unknown --autoplay-ads \"" + options_.autoplayAds + "\"; the pilot watches the ads");
    }

    // F12 writes a screenshot into the data folder.
    GameObject* shots = engine_.CreateObject("[Screenshots]");
    engine_.DontDestroyOnLoad(shots);
    shots->AddComponent<TakingScreenShot>();

    if (!options_.openScreen.empty()) {
        GameObject* opener = engine_.CreateObject("[ScreenOpener]");
        engine_.DontDestroyOnLoad(opener);
        opener->AddComponent<ScreenOpener>()->screen = options_.openScreen;
    }

    engine_.scenes().LoadScene(SceneName::Initial);
    // Flags and stand-in pictures come from the tables the start scene just loaded.
    if (ArtLibrary* art = ArtLibrary::Current()) {
        GameConfigManager* config = GameConfigManager::Instance();
        FlagArt::Register(config->FlagAssetsConfig, *art);
        AssetPlaceholderArt::Register(config->FishAssetsConfig, *art);
    }
    // The house ads show the game's own fish.
    for (const FishData& fish : GameConfigManager::Instance()->FishDataConfig.FishDatas)
        if (fish.ShopData) adNetwork_->houseFish.push_back(fish.Id);
    return true;
}

bool GameHost::finished() const { return matchFlow_ && matchFlow_->finished(); }
bool GameHost::stalled() const { return matchFlow_ && matchFlow_->stalled(); }

void GameHost::Stop() {
    if (stopped_) return;
    stopped_ = true;
    if (UserDataService* users = UserDataService::GetInstance(false)) users->OnApplicationQuit();
    if (UserPropertiesTracker::HasInstance()) UserPropertiesTracker::Instance()->OnApplicationQuit();
}

}  // namespace reef
