/*
 * Drives the game from launch to match and back. Start queues IServiceProcessing, which loads the
 * tables, waits a bounded time for the remote record, loads the player's record, starts the
 * platform services and then picks fish selection or a scripted match. PlayGame, Replay and
 * RestartGamePlayWithNewSkin each fill in the session's choices and hand over to ShowGamePlay,
 * which counts the match, settles its mode and leads to StartLoadGamePlay, at times through the
 * matchmaking screen. The routines and the match share the one GameSession, so its fields have to
 * be written before the scene load that reads them.
 */
#include "flow/GameService.h"

#include <exception>

#include "core/Development.h"
#include "core/MessageBus.h"
#include "core/RunReport.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "persistence/GameConfigFlags.h"
#include "persistence/PlayerPrefKeys.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserDataService.h"
#include "services/progression/ProgressionMapManager.h"
#include "platform/art/ArtLibrary.h"
#include "platform/system/Device.h"
#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"
#include "platform/core/Time.h"
#include "services/ads/AdsMAXManager.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "services/audio/AudioController.h"
#include "services/device/QualitySettings.h"
#include "services/location/LocationService.h"
#include "services/rating/ATTService.h"
#include "services/remoteconfig/FirebaseManager.h"
#include "services/social/SocialSdk.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "ui/matchmaking/RandomNationality.h"
#include "ui/menus/Loading.h"

namespace reef {

// ---- session properties ----------------------------------------------------------

int GameService::TutorialSession() {
    // Goes negative once more matches were started than the script has entries, and ShowGamePlay
    // relies on that sign: with 3 scripted fish, 1 match played gives 2, 3 give 0 and 4 give -1.
    // The size is cast to int before the subtraction, since unsigned arithmetic could not go below
    // zero.
    int played = UserDataService::Instance()->UserPlayedCount();
    return static_cast<int>(Session().FirebaseRemoteConfig.sessionTutorial.FishId.size()) - played;
}

bool GameService::IsOnline() const {
    // Without a device object the game counts as offline.
    DeviceInfo* device = DeviceInfo::Current();
    return device && device->internetReachability() != NetworkReachability::NotReachable;
}

// ---- first frame and the loading bar ------------------------------------------------

void GameService::Start() {
    IMenuFlow::SetCurrent(this);
    Log::SetEnabled(IsDebug);
    Development::isEnableDebug = IsDebug;
    Time::SetTargetFrameRate(60);
    // Has to come before the boot routine starts, because that routine stores the remote record in
    // the same session.
    Session().Reset();  // each run starts from a fresh session, as a new service would
    Session().EnableUI = GameConfigFlags::EnableUI();  // the developer screen's input-buttons switch
    if (auto* gui = GUIManagerBase::Instance()) {
        Loading::Data data;
        // The loading screen pulls the value through this callback, so Update only has to keep the
        // field current. The callback holds a bare pointer to this service, which must outlive the
        // screen.
        data.GetProgress = [this] { return progress; };
        gui->ShowGUI(GUIName::GUI_LoadingHandler, {data});
    }
    StartCoroutine(IServiceProcessing());
}

void GameService::OnDestroy() {
    // Clears the current flow only if it is this one, so destroying another copy of the service
    // leaves the live one registered.
    if (IMenuFlow::Current() == this) IMenuFlow::SetCurrent(nullptr);
}

void GameService::Update() {
    // The bar climbs by one unit a second and then stands at the current stage's cap. With a cap
    // of 0.1 it stops after a tenth of a second, until RaiseCap lets it go on.
    progress = Mathf::Clamp01(Mathf::Clamp(progress + Time::deltaTime(), 0.0f, progressMax));
}

// The cap only grows, so a stage that asks for a lower value cannot pull the bar back.
void GameService::RaiseCap(float cap) { progressMax = std::max(progressMax, cap); }

// ---- the boot -----------------------------------------------------------------------

// The guarded blocks of the boot live outside the routine: a failing call skips the
// rest of its block and the boot goes on.
void GameService::StartRemoteServices() {
    // If the client's Init throws, the bus is not initialized either, and the boot moves on to
    // ICheckInitFirebase, whose time limit covers a client that never came up.
    try {
        FirebaseManager::Instance()->Init();
        MessageBus::Instance()->Initialize();
    } catch (const std::exception& e) {
        Log::Error(std::string("IServiceProcessing FirebaseManager: ") + e.what());
    }
}

void GameService::StartPlatformServices() {
    try {
        ATTService::Instance()->Init();
        // The callback may come at a later time; the calls below do not wait for it.
        SocialSdk::Init([this] { OnInitComplete(); });
        AnalyticService::SetIsInitAppFlyerSuccess(true);
        AdsMAXManager::Instance()->Init();
        AudioController::Instance()->InitHaptic();
    } catch (const std::exception& e) {
        Log::Error(std::string("IServiceProcessing ATTService: ") + e.what());
    }
}

Routine GameService::IServiceProcessing() {
    // The tables come first because the later steps pick fish, blade and map ids from them.
    GameConfigManager* config = GameConfigManager::Instance();
    config->LoadGamePlayConfig();
    config->LoadFishDataConfig();
    RaiseCap(0.1f);

    StartRemoteServices();

    // Each of the two waits has its own limit of kRemoteWaitSeconds, so together they hold the
    // boot for about ten seconds at worst.
    co_await ICheckInitFirebase();
    co_await ICheckRemoteConfig();

    RaiseCap(0.2f);
    UserDataService* users = UserDataService::Instance();
    // Nothing that reads the played count or the player's record may move above this wait, since
    // the record is loaded here.
    co_await users->Init();
    if (PlayerPrefsHelper::webBridge()) {
        // On a web host the preferences arrive with the host's data: what the start read
        // from them before it came (the quality choice, the input-buttons switch) is read
        // again, so a returning player gets their own.
        QualitySettings::Apply();
        Session().EnableUI = GameConfigFlags::EnableUI();
    }

    // Works on the loaded record, and so stays between the user data Init and the launch decision
    // that depends on that record.
    users->CheckAndConvertOldData();
    ProgressionMapManager::Instance()->Init();
    co_await Seconds(1);

    RaiseCap(0.3f);
    StartPlatformServices();

    RaiseCap(0.4f);
    // One session a launch.
    if (UserPropertiesTracker::HasInstance()) UserPropertiesTracker::Instance()->AddSessionCount();
    // A missing key reads as 0 and counts as a first open. Writing 1 and saving at once keeps the
    // event from being logged again on the next launch.
    if (PlayerPrefsHelper::GetInt(PlayerPrefKeys::isFirstOpen, 0) == 0) {
        AnalyticService::LogEvent("d0_first_open", {}, ANALYTIC_MODULE::FIREBASE);
        PlayerPrefsHelper::SetInt(PlayerPrefKeys::isFirstOpen, 1);
        PlayerPrefsHelper::Save();
    }

    if (PoolManager* pools = PoolManager::instance) pools->Init();
    RaiseCap(0.9f);
    // At one unit a second the bar needs half a second from 0.4 to 0.9, so this pause lets it get
    // there.
    co_await Seconds(1);
    // A window bakes its art in slices behind the loading bar: the launch waits for the
    // last one, so no frame of the match or of the menus pays for a first bake.
    if (ArtLibrary* art = ArtLibrary::Current(); art && art->bakePending())
        co_await Until([art] { return !art->bakePending(); });

    RaiseCap(1.0f);
    Log::Info("TutorialSession:: " + std::to_string(TutorialSession()));

    // Both conditions must hold: the tutorial flag is set and no scripted match is left. The
    // current launch has not been counted as a match yet, so with 3 scripted fish a player who
    // started 3 matches gets 0 and goes to fish selection.
    if (IsFinishTutorial() && TutorialSession() <= 0) {
        ShowFishSelection();
        launchDecision_ = "fish_selection";
        RunReport::Instance().Write("boot", {{"decision", "fish_selection"}});
        GUIManagerBase::Instance()->HideGUI(GUIName::GUI_LoadingHandler);
        co_return;
    }
    // Setting the decision also makes bootFinished() true, here before the match scene has loaded.
    // This branch does not hide the loading screen itself.
    launchDecision_ = "match";
    RunReport::Instance().Write("boot", {{"decision", "match"}});
    RestartGamePlayWithNewSkin();
}

Routine GameService::ICheckInitFirebase() {
    // Waits for the client's answer, not for success: an unavailable client ends the
    // wait at once, and one that never answers is given up on after a few seconds.
    FirebaseManager* fm = FirebaseManager::Instance();
    // Real time keeps the limit at five seconds even when the game's time scale is changed or
    // paused.
    double start = Time::realtimeSinceStartupAsDouble();
    while (!fm->isInitialized && !fm->isDependencyCheckEnded) {
        if (Time::realtimeSinceStartupAsDouble() - start >= kRemoteWaitSeconds) {
            Log::Warning("The remote configuration did not start in time; going on with the stored configuration");
            // Giving up here costs no second wait: while the client is still not initialized,
            // ICheckRemoteConfig parses on its first pass.
            break;
        }
        co_await EndOfFrame();
    }
}

Routine GameService::ICheckRemoteConfig() {
    FirebaseManager* fm = FirebaseManager::Instance();
    double start = Time::realtimeSinceStartupAsDouble();
    while (true) {
        bool timedOut = Time::realtimeSinceStartupAsDouble() - start >= kRemoteWaitSeconds;
        // A fetch that ended, however it ended, or none started, need not be waited for.
        if (timedOut || fm->isRemoteConfigFetchComplete || fm->isFetchEnded || !fm->isInitialized || !IsOnline()) {
            // The only way out of the loop, so the session's record is assigned on timeout and
            // offline as well as after a fetch.
            Session().FirebaseRemoteConfig = fm->ParseConfig<FirebaseConfig>();
            co_return;
        }
        // Waits about one frame before looking again.
        co_await Seconds(Time::deltaTime());
    }
}

// ---- scene flow ---------------------------------------------------------------------

void GameService::RestartGamePlayWithNewSkin(const std::string& chosenFishId) {
    UserDataService* users = UserDataService::Instance();
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    const SessionTutorial& script = Session().FirebaseRemoteConfig.sessionTutorial;
    int n = users->UserPlayedCount();
    // The count is raised later, in ShowGamePlay, so here it is still the zero-based index of the
    // match about to start. A negative count is treated as 0, which keeps the cast from producing
    // a huge index.
    size_t index = static_cast<size_t>(n < 0 ? 0 : n);

    // Past the end of the script the first table entry is used, and with an empty table the id
    // stays empty.
    std::string fishId = index < script.FishId.size() ? script.FishId[index]
                         : tables.FishDatas.empty() ? std::string() : tables.FishDatas.front().Id;
    // The very first match takes the table's first blade whatever the script says. With a count of
    // 1 the script's BladeId[1] is used, if the list is that long.
    std::string bladeId = n >= 1 && index < script.BladeId.size() ? script.BladeId[index]
                          : tables.BladeDatas.empty()              ? std::string()
                                                                   : tables.BladeDatas.front().Id;
    std::string mapId = tables.MapDatas.empty() ? std::string() : tables.MapDatas.front().Id;
    if (!chosenFishId.empty()) {
        if (tables.GetFishById(chosenFishId)) fishId = chosenFishId;
        else Log::Warning("[GameService] The chosen fish \"" + chosenFishId + "\" is not in the tables; playing \"" + fishId + "\"");
    }

    // The selected ids in the record are left alone here, unlike in PlayGame, so Replay goes back
    // to the player's own last choice and not to a scripted one.
    UserData* record = users->userData();
    Session().CurrentSession.FishId = fishId;
    Session().CurrentSession.BladeId = bladeId;
    Session().CurrentSession.MapId = mapId;
    Session().CurrentSession.PlayerName = record ? record->PlayerName : std::string();
    users->AddFishOffer(fishId);
    if (record) record->AddFishIdPlayed(fishId);
    users->Save(true);
    ShowGamePlay();
}

void GameService::PlayGame(const std::string& playerName, const std::string& fishId, const std::string& bladeId,
                           const std::string& mapId) {
    // The session is filled in even when there is no user record, so the match can start without
    // one. The ids are stored unchecked; Replay compares them with the tables when it reads them
    // back.
    Session().CurrentSession.PlayerName = playerName;
    Session().CurrentSession.FishId = fishId;
    Session().CurrentSession.BladeId = bladeId;
    Session().CurrentSession.MapId = mapId;
    UserDataService* users = UserDataService::Instance();
    if (UserData* record = users->userData()) {
        record->FishIdSelected = fishId;
        record->BladeIdSelected = bladeId;
        record->MapIdSelected = mapId;
        record->AddFishIdPlayed(fishId);
        record->PlayerName = playerName;
    }
    users->Save(true);
    ShowGamePlay();
}

void GameService::Replay() {
    // Without a record the session keeps the choices of the match before.
    if (UserData* record = UserDataService::Instance()->userData()) {
        // A saved choice the tables no longer hold would start a match without a fish:
        // the table's first entry stands in for it.
        const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
        // Each id is checked against its own table, so a map that has gone does not cost the
        // player the saved fish. An empty table gives an empty id.
        auto known = [](const auto& table, const std::string& id, const char* what) {
            for (const auto& entry : table)
                if (entry.Id == id) return id;
            std::string first = table.empty() ? std::string() : table.front().Id;
            Log::Warning(std::string("[GameService] The saved ") + what + " \"" + id +
                         "\" is not in the tables; playing \"" + first + "\"");
            return first;
        };
        Session().CurrentSession.FishId = known(tables.FishDatas, record->FishIdSelected, "fish");
        Session().CurrentSession.BladeId = known(tables.BladeDatas, record->BladeIdSelected, "blade");
        Session().CurrentSession.MapId = known(tables.MapDatas, record->MapIdSelected, "ocean");
    }
    ShowGamePlay();
}

bool GameService::ShowFishSelection(const GUIArgs& parameter) {
    GUIManagerBase* gui = GUIManagerBase::Instance();
    // The result is false without a screen manager too.
    return gui && gui->ShowGUI(GUIName::GUI_ChoseFishHandler, parameter);
}

void GameService::ShowGamePlay() {
    Engine& engine = gameObject().engine();
    // A match asked for from inside a match goes by way of Main, so GamePlay is not loaded
    // straight over itself.
    if (engine.scenes().activeSceneName() == SceneName::GamePlay) engine.scenes().LoadScene(SceneName::Main);

    ProgressionMapManager::Instance()->RefreshProgressStatus(true);
    UserDataService* users = UserDataService::Instance();
    // Counted before everything below, so the bots, the mode check and the match report all see a
    // number that includes this match.
    users->SetUserPlayedCount(users->UserPlayedCount() + 1);
    // Offline is the default and has to be set each time, or the mode of an earlier online match
    // would carry over.
    Session().GameplayMode = GameMode::Offline;

    GameConfigManager* config = GameConfigManager::Instance();
    LocationService* location = LocationService::Instance();
    config->BotLevelConfig.RandomBotAppear(users->UserPlayedCount(), engine.random());
    config->BotNameConfig.RandomNewBotName(location->GetCountryCode(), engine.random());

    // With 3 scripted fish the third match brings the count to 3 and the result to 0, so it stays
    // offline unless AB_Matching is on; the fourth gives -1 and may go online.
    if (IsFinishTutorial() && (Session().FirebaseRemoteConfig.AB_Matching || TutorialSession() < 0)) {
        // Counts offline matches as well, since it comes before the connection check.
        if (UserData* record = users->userData()) ++record->GameCountBetweenLevelProgress;
        if (IsOnline()) {
            Session().GameplayMode = GameMode::Online;
            location->RefeshLocation();
            GUIManagerBase* gui = GUIManagerBase::Instance();
            // Must precede ShowGUI below, or it would close the matchmaking screen too.
            if (gui) gui->CloseAll();
            RandomNationality::Data lobby;
            lobby.botNames = config->BotNameConfig.GetDistinctBotName();
            lobby.OnCompleted = [this] { StartLoadGamePlay(); };
            // Once the screen is up, its OnCompleted starts the load; returning here keeps the
            // match from being loaded twice.
            if (gui && gui->ShowGUI(GUIName::GUI_RandomNationalityHandler, {lobby})) return;
            Log::Error("[GameService] The matchmaking screen cannot be shown; loading the match at once");
            // The mode stays Online on this path, although no lobby was shown.
            StartLoadGamePlay();
            return;
        }
    }
    StartLoadGamePlay();
}

void GameService::StartLoadGamePlay() {
    GameSession& session = Session();
    session.HasGameService = true;
    // Taken after the match was counted, so the first of 3 scripted matches stores 2. It is set
    // before the load starts, ready for the scene to read.
    session.TutorialSession = TutorialSession();
    StartCoroutine(ILoadScene(SceneName::GamePlay, [this] {
        UserDataService* users = UserDataService::Instance();
        RunReport::Instance().Write("match_start", {{"fish", Session().CurrentSession.FishId},
                                                    {"blade", Session().CurrentSession.BladeId},
                                                    {"map", Session().CurrentSession.MapId},
                                                    {"mode", std::string(GameModeName(Session().GameplayMode))},
                                                    {"played_count", users->UserPlayedCount()},
                                                    {"tutorial_session", TutorialSession()}});
    }));
}

void GameService::Home() {
    StartCoroutine(ILoadScene(SceneName::Main, [this] {
        // The screen manager outlives the scene change, so the old screens have to be closed by
        // hand, and before the selection opens.
        if (auto* gui = GUIManagerBase::Instance()) gui->CloseAll();
        ShowFishSelection();
    }));
}

void GameService::Shop() {
    StartCoroutine(ILoadScene(SceneName::Main, [this] {
        if (auto* gui = GUIManagerBase::Instance()) gui->CloseAll();
        // The single true argument asks for the shop page of the selection screen.
        ShowFishSelection({true});
    }));
}

// Both parameters are taken by value because the routine outlives the call: references to the
// caller's temporaries would dangle after the first wait.
Routine GameService::ILoadScene(std::string sceneName, std::function<void()> onCompleteCallback) {
    std::shared_ptr<AsyncOperation> op = gameObject().engine().scenes().LoadSceneAsync(sceneName);
    while (!op->isDone) co_await NextFrame();
    // Lets the frame in which the load completed run to its end before the callback opens screens
    // or writes the report.
    co_await EndOfFrame();
    if (onCompleteCallback) onCompleteCallback();
}

}  // namespace reef
