/*
 * Runs one match from arena set-up to the way out. Start builds the arena and starts IStartGame,
 * which brings in the player, waits for the guided steps and any try offer, and then sets Playing;
 * from there Update steers the fish, drops pellets and counts the clock down. A death or an empty
 * clock goes through Lose to ILoseProcess, which either revives the player or books the result and
 * shows the end screen, whose buttons end in LeaveMatch. The state machine ties these together:
 * SetCurState tells the listeners, and coroutines wait on flags that popup and ad callbacks set.
 * Points flow through NotifyPointChanged, which keeps a sorted ranking and an index from fish id
 * to row in step.
 */
#include "match/GamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "core/pool/PoolManager.h"
#include "data/GameConfigManager.h"
#include "match/CameraController.h"
#include "match/DesktopControls.h"
#include "match/Collectable.h"
#include "match/EnvironmentManager.h"
#include "persistence/session/GameSession.h"
#include "match/MatchRules.h"
#include "match/MatchTemplates.h"
#include "match/PlayerController.h"
#include "match/bots/BotManager.h"
#include "match/skills/SkillObject.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/IMatchAudio.h"
#include "match/ui/IRankingPanel.h"
#include "match/ui/ITryOfferPopup.h"
#include "match/ui/ITutorialOverlay.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/UserDataService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/system/Input.h"
#include "services/location/LocationService.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "services/ads/AdsMAXManager.h"
#include "services/analytics/UserPropertiesTracker.h"
#include "match/ui/MatchEndScreens.h"

namespace reef {

namespace {
// The kind says which of a Listener's three callbacks is filled; the others stay empty, and each
// raise loop skips entries of another kind.
enum ListenerKind { kSkill = 0, kState = 1, kEnd = 2 };

// The play-period counters, when the tracker runs (not in a bare match).
UserPropertiesTracker* Tracker() { return UserPropertiesTracker::HasInstance() ? UserPropertiesTracker::Instance() : nullptr; }

// Works on the caller's own copy of the fish row, so the shield lasts for this match's fish and
// does not reach the config table.
void AddStartShield(FishData& fish) {
    // Every match starts behind the short shield unless the fish has the long one.
    if (!fish.HasSkill(SkillEnum::Immortal10s)) fish.AddSkill(SkillEnum::FirstPlayImmortal5s);
}
}  // namespace

// ---- events ------------------------------------------------------------------------

int GamePlayManager::AddPlayerUpdateSkillAction(std::function<void(int)> f) {
    // One counter numbers the listeners of all three kinds, so an id is unique across them and
    // RemoveListener needs no kind. The entry takes the current number and the return statement
    // hands out the same number before stepping it.
    listeners_.push_back({nextListenerId_, kSkill, std::move(f), {}, {}});
    return nextListenerId_++;
}

int GamePlayManager::AddOnGameStateChanged(std::function<void(GameState)> f) {
    listeners_.push_back({nextListenerId_, kState, {}, std::move(f), {}});
    return nextListenerId_++;
}

int GamePlayManager::AddOnMatchEnded(std::function<void(const MatchResult&)> f) {
    listeners_.push_back({nextListenerId_, kEnd, {}, {}, std::move(f)});
    return nextListenerId_++;
}

void GamePlayManager::RemoveListener(int id) {
    // An unknown or already removed id matches nothing and is ignored.
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void GamePlayManager::RaiseStateChanged(GameState state) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].kind == kState && listeners_[i].onState) listeners_[i].onState(state);
}

// ---- life cycle --------------------------------------------------------------------

void GamePlayManager::Awake() {
    if (!GameSession::Instance().HasGameService) {
        // Opened on its own: the start scene brings up the services first. The load
        // waits for the first frame, since the scene may still be being built.
        orphan_ = true;
        // Instance stays unset for an orphan, so code that looks for a running match through it
        // does not find this one. Start and Update test orphan_ themselves.
        return;
    }
    Instance = this;
    playerPointList.reserve(32);
    sorted_.reserve(32);
    sortedSeq_.reserve(32);
    PlayerList.reserve(32);
    idRows_.reserve(4096);
}

void GamePlayManager::OnDestroy() {
    // Cleared only by its owner: an orphan that never took the pointer must not wipe the one of a
    // real match.
    if (Instance == this) Instance = nullptr;
    // The match's own screens outlive the scene in the screen root: put them away.
    if (GUIManagerBase::IsInstanceValid())
        for (int slot : MatchScreens) GUIManagerBase::Instance()->HideGUI(slot);
}

void GamePlayManager::Start() {
    if (orphan_) {
        // Loading the start scene is all an orphan does; nothing below may run, since it relies on
        // the services that are absent.
        gameObject().engine().scenes().LoadScene(SceneName::Initial);
        return;
    }
    GameSession& session = GameSession::Instance();
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    SetCurState(GameState::Ready);
    if (Audio) Audio->PlayMusic("bgMusic");
    // Cleared so that the offer at the end of the match can only name a fish tried in this match.
    tryFishId.clear();
    PlayerList.clear();
    playerPointList.clear();
    sorted_.clear();
    sortedSeq_.clear();
    idRows_.clear();
    totalRevive = 0;
    IsUseMouseControl = DesktopControls::UseMouseControl();
    // A negative TutorialSession marks a normal match; sessions from 0 up are scripted and use
    // their own length.
    int length = session.TutorialSession < 0 ? config.TimeMatch : config.TimeMatchTuutorial;
    // Both start equal: timeGamePlay runs down while totalTimeGamePlay stays, and their difference
    // is the time played that IsShowRevive and FillResult use.
    timeGamePlay = totalTimeGamePlay = static_cast<float>(length);
    ToggleUIInput(session.EnableUI);
    noUserService_ = MatchRules::FindUserService() == nullptr;
    MatchTemplates::ApplyContactRules();
    // Must come before IStartGame, because CreatePlayer takes the start position from the camera
    // or the environment that belongs to the arena.
    BuildArena();
    // May find nothing yet; CreateEnergy looks again as long as the pointer is null.
    energyPool_ = PoolManager::GetPoolByName("energy");
    StartCoroutine(IStartGame());
}

void GamePlayManager::BuildArena() {
    GameConfigManager* configs = GameConfigManager::Instance();
    const MapData* map = configs->FishDataConfig.GetMapById(GameSession::Instance().CurrentSession.MapId);
    if (!map) {
        // A missing map or template is logged and the match goes on without an arena; the callers
        // of EnvironmentManager::Instance test it for null and fall back to the origin.
        Log::Error("[GamePlay] No ocean to build the arena from");
        return;
    }
    const MapAsset* asset = configs->FishAssetsConfig.FindMapAssetById(map->AssetId);
    if (!asset || !asset->EnvTemplate.valid()) {
        Log::Error("[GamePlay] No environment template for ocean " + map->AssetId);
        return;
    }
    GameObject* env = gameObject().engine().Instantiate(asset->EnvTemplate.name, &gameObject());
    if (!env) return;
    env->localPosition = Vector3::Zero();
    env->localScale = Vector3::One();
    if (auto* manager = env->GetComponentInChildren<EnvironmentManager>(true)) manager->GPCamera = MatchCamera;
    else Log::Error("[GamePlay] The environment " + asset->EnvTemplate.name + " has no EnvironmentManager");
}

void GamePlayManager::CreatePlayer() {
    GameSession& session = GameSession::Instance();
    Log::Info("fish ID " + session.CurrentSession.FishId);
    if (!Player) {
        Log::Error("[GamePlay] The scene has no player fish");
        return;
    }
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    FishBase base;
    // Id 0 is the player's throughout: ShowRanks takes PlayerRanking from it and ILoseProcess
    // removes it when the match is over.
    base.Id = 0;
    base.Name = session.CurrentSession.PlayerName;
    if (session.GameplayMode == GameMode::Online) {
        LocationService* location = MatchRules::FindExisting<LocationService>();
        if (location) base.CountryCode = location->GetCountryCode();
    }
    base.FishData = tables.GetFishById(session.CurrentSession.FishId);
    base.BladeData = tables.GetBladeById(session.CurrentSession.BladeId);
    // Without a matching row there is no fish to shield, and Init gets the base with its FishData
    // empty.
    if (base.FishData) AddStartShield(*base.FishData);
    // A new player starts the guided match in the middle of the arena.
    Vector2 start;
    if (CameraController* camera = CameraController::Instance) {
        start = camera->RandomPos();
        camera->Player = &Player->gameObject();
        camera->FollowPlayer();
    } else if (session.IsFinishTutorial() && EnvironmentManager::Instance) {
        start = EnvironmentManager::Instance->RandomPoint();
    }
    Player->gameObject().SetActive(true);
    Player->Init(base, start);
    // Hidden until IStartGame shows it, or in the guided match until the "step2_joystick" step
    // does.
    Player->Show(false);
    // Comes after Init, because AddPlayer reads the fish's points and name to make its ranking
    // row.
    AddPlayer(0, Player);
    // The bar shows whole energy, cut towards zero: 7.9 is shown as 7.
    UpdatePlayerEnergy(static_cast<int>(std::trunc(Player->CurEnergy)), Player->MaxEnergy());
}

// The opening sequence as a coroutine. A returning player goes straight to ReadyToPlay; a new one
// stays in the guided state until OnFinishTutorial sets ReadyToPlay, which ends the wait below.
// The clock and the pellets start only with Playing on the last line.
Routine GamePlayManager::IStartGame() {
    if (BlurBG) BlurBG->SetActive(false);
    CreatePlayer();
    GameSession& session = GameSession::Instance();
    if (session.IsFinishTutorial()) {
        SetCurState(GameState::ReadyToPlay);
        if (Player) {
            Player->Show(true);
            Player->Move({1, 0}, Utils::ToAngle({1, 0}));
            Player->SetFishState(FishState::Move);
        }
    } else {
        SetCurState(GameState::Tututorial);
        ShowUIWithState(GameState::Tututorial);
        if (UITutorial) {
            // The callbacks keep a bare pointer to this manager, so the overlay must not call them
            // after the match object is gone.
            UITutorial->Init([this](const std::string& step, bool pause) { OnFinishTutorial(step, pause); });
            UITutorial->ConnectRush([this](bool on) { OnRushAction(on); });
        }
    }
    // The loading or matchmaking screen goes away; the match's own screens stay.
    if (GUIManagerBase::IsInstanceValid()) {
        GUIManagerBase* screens = GUIManagerBase::Instance();
        // The loop goes by index because the slot number is what HideGUI takes and what
        // MatchScreens lists; only screens that are up or coming up are hidden.
        for (int i = 0; i < static_cast<int>(screens->listHandler.size()); ++i) {
            if (std::find(MatchScreens.begin(), MatchScreens.end(), i) != MatchScreens.end()) continue;
            GUIHandlerBase* h = screens->listHandler[static_cast<size_t>(i)];
            if (h && (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed)) screens->HideGUI(i);
        }
    }
    while (curState_ != GameState::ReadyToPlay) co_await EndOfFrame();
    ShowUIWithState(GameState::ReadyToPlay);
    // The pointer steers and rushes: no joystick or rush button on screen.
    if (IsUseMouseControl && UIGame) UIGame->ShowInputBtn(false);
    // The wait is entered only when RunTryOffer really showed a popup. If it returns false there
    // is nobody to set tryAnswered_, and waiting would hold the match in ReadyToPlay.
    if (IsShowTry() && RunTryOffer())
        while (!tryAnswered_) co_await NextFrame();
    if (Audio) Audio->PlaySound("bgStartGame");
    // Connected only now, so the HUD's rush button does nothing during the try offer.
    if (UIGame) UIGame->ConnectRush([this](bool on) { OnRushAction(on); });
    // Time in play counts towards the next interstitial.
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->StartCount = true;
    if (UserPropertiesTracker* tracker = Tracker()) tracker->AddSongStart();
    SetCurState(GameState::Playing);
}

// ---- state -------------------------------------------------------------------------

void GamePlayManager::SetCurState(GameState value) {
    // Setting the state it already has is silent: no log line and no call to the listeners.
    if (value == curState_) return;
    // Logs the state being left, since curState_ is assigned on the next line.
    Log::Info("CurState:: " + std::string(GameStateName(curState_)));
    // Assigned before the listeners run, so one that reads the state back sees the new value.
    curState_ = value;
    RaiseStateChanged(value);
}

void GamePlayManager::Update() {
    if (orphan_) return;
    if (curState_ == GameState::Tututorial) {
        if (IsUseMouseControl) MoveByMouse();
        else if (Player && UITutorial) Player->SetMove(UITutorial->JoystickDirection(), UITutorial->JoystickOnHandle());
    }
    // The fish can still be steered in End, while the end flow runs, but the return below keeps
    // pellets and the clock for Playing alone.
    if (curState_ == GameState::Playing || curState_ == GameState::End) {
        if (IsUseMouseControl) {
            // Keys, a controller or the pilot steer over the pointer while they are held.
            if (Player && UIGame && UIGame->JoystickOnHandle()) Player->SetMove(UIGame->JoystickDirection(), true);
            else MoveByMouse();
            RushByMouse();
        } else if (Player && UIGame) {
            Player->SetMove(UIGame->JoystickDirection(), UIGame->JoystickOnHandle());
        }
        if (curState_ == GameState::End) return;
    }
    if (curState_ != GameState::Playing) return;
    // At most one pellet is placed per frame, so an empty arena fills up gradually: a limit of 200
    // takes at least 200 frames.
    CreateEnergy();
    // The test for time left makes the end run once: after the clock is set to 0 this block is not
    // entered again, even if a revive by skill returns the match to Playing.
    if (timeGamePlay > 0) {
        timeGamePlay -= Time::deltaTime();
        if (timeGamePlay <= 0) {
            // Clamped so that the HUD shows 0 and the time played equals the full match length,
            // not a fraction of a frame more.
            timeGamePlay = 0;
            SetCurState(GameState::Pausing);
            WaitingContinue();
        }
        if (UIGame) UIGame->UpdateTimeSurvive(timeGamePlay);
    }
}

// ---- pellets -----------------------------------------------------------------------

void GamePlayManager::CreateEnergy() {
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    // EnergyCount is raised here and lowered by EngergyDestroy, so it holds only if each pellet
    // that goes away reports it once.
    if (EnergyCount >= config.MaxEnergy) return;
    if (!energyPool_) energyPool_ = PoolManager::GetPoolByName("energy");
    GameObject* pellet = energyPool_ ? energyPool_->GetPooledObject(false) : nullptr;
    if (!pellet) {
        // This runs every frame in play, so the error is logged a single time instead of flooding
        // the log.
        if (!warnedNoPool_) Log::Error("[GamePlay] No energy pick-up to take from the pool \"energy\"");
        warnedNoPool_ = true;
        return;
    }
    pellet->name = "energy";
    pellet->SetParent(&gameObject());
    Vector2 at = EnvironmentManager::Instance ? EnvironmentManager::Instance->RandomPoint() : Vector2{};
    pellet->localPosition = Vector3(at.x, at.y, 0);
    // Placed before it joins the world, so the first overlap query already finds it there.
    pellet->SetActive(true);
    if (auto* item = pellet->GetComponent<Collectable>()) item->Init(config.EngergyValue, 0, TypeCollect::energy);
    // Counted only once a pellet is really placed; the early returns above leave the count alone.
    ++EnergyCount;
}

// Stops at 0, so a pellet reported after ClearAll has reset the count cannot make it negative and
// let too many pellets in later.
void GamePlayManager::EngergyDestroy() { EnergyCount = EnergyCount > 0 ? EnergyCount - 1 : 0; }

// ---- fish table and ranking --------------------------------------------------------

GamePlayManager::IdRows& GamePlayManager::RowsOf(int id) {
    // The id must pass Indexed first: a negative one would turn into a huge index here.
    const size_t at = static_cast<size_t>(id);
    // Grows at least twofold to keep repeated growth cheap: with 6 rows, id 6 gives max(7, 12) =
    // 12 rows. A resize may move the rows, so a returned reference must not be held across another
    // call.
    if (at >= idRows_.size()) idRows_.resize(std::max(at + 1, 2 * idRows_.size()));
    return idRows_[at];
}

// Finds a fish's row in one of the two lists; the member pointer chooses which stored row number
// to read. The list's size is returned for "not there", so callers compare with size() before use.
// Ids outside the index are searched for one by one.
size_t GamePlayManager::RowOf(int id, const std::vector<FishPoint>& rows, int32_t IdRows::*row) const {
    if (Indexed(id)) {
        const size_t at = static_cast<size_t>(id);
        return at < idRows_.size() && idRows_[at].*row >= 0 ? static_cast<size_t>(idRows_[at].*row) : rows.size();
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].fID == id) return i;
    return rows.size();
}

size_t GamePlayManager::PointRowOf(int id) const { return RowOf(id, playerPointList, &IdRows::point); }
size_t GamePlayManager::SortedRowOf(int id) const { return RowOf(id, sorted_, &IdRows::sorted); }

// Rewrites the stored row numbers from a given row to the end, needed after an erase has moved
// those rows up or an append has added one.
void GamePlayManager::NotePointRows(size_t from) {
    for (size_t i = from; i < playerPointList.size(); ++i)
        if (Indexed(playerPointList[i].fID)) RowsOf(playerPointList[i].fID).point = static_cast<int32_t>(i);
}

void GamePlayManager::NoteSortedRow(size_t row) {
    if (Indexed(sorted_[row].fID)) RowsOf(sorted_[row].fID).sorted = static_cast<int32_t>(row);
}

FishBehavior* GamePlayManager::FindPlayer(int id) const {
    if (Indexed(id)) {
        const size_t at = static_cast<size_t>(id);
        // An id beyond the table was never added, so it is reported as absent without growing the
        // table.
        return at < idRows_.size() ? idRows_[at].fish : nullptr;
    }
    for (const auto& [fid, fish] : PlayerList)
        if (fid == id) return fish;
    return nullptr;
}

void GamePlayManager::AddPlayer(int id, FishBehavior* fish) {
    if (!fish) return;
    // An id that is already listed keeps its first fish; only its points are brought up to date
    // below.
    if (!FindPlayer(id)) {
        PlayerList.emplace_back(id, fish);
        if (Indexed(id)) RowsOf(id).fish = fish;
    }
    // Must follow the registration: NotifyPointChanged makes a ranking row for a new id only if
    // FindPlayer can find its fish.
    NotifyPointChanged(id, fish->Data.Point);
}

void GamePlayManager::RemovePlayer(int id) {
    std::erase_if(PlayerList, [id](const auto& e) { return e.first == id; });
    // The stored row numbers are still needed here and for the sorted list below, so the index
    // entry is reset only after both lists are cut.
    if (size_t row = PointRowOf(id); row < playerPointList.size()) {
        playerPointList.erase(playerPointList.begin() + static_cast<std::ptrdiff_t>(row));
        NotePointRows(row);
    }
    // Stays at the end when the fish had no sorted row, so ShowRanks then changes no crown and
    // only refreshes the panel.
    size_t from = sorted_.size();
    if (size_t row = SortedRowOf(id); row < sorted_.size()) {
        sorted_.erase(sorted_.begin() + static_cast<std::ptrdiff_t>(row));
        // sortedSeq_ runs parallel to sorted_: each insert, erase or swap must be done to both, or
        // ties would be settled by another fish's number.
        sortedSeq_.erase(sortedSeq_.begin() + static_cast<std::ptrdiff_t>(row));
        for (size_t i = row; i < sorted_.size(); ++i) NoteSortedRow(i);
        from = row;
    }
    if (Indexed(id)) RowsOf(id) = IdRows{};
    // Every fish behind the removed one moves up a place: after removing row 2 of 5, new rows 2
    // and 3 get ranks 3 and 4.
    ShowRanks(from, sorted_.size());
}

// Takes rows of the sorted list, not fish ids. Join numbers are unique, so two different rows
// never tie and the order is always definite.
bool GamePlayManager::RanksBefore(size_t a, size_t b) const {
    // Highest points first; equal points in the order the fish joined.
    return sorted_[a].fPoint > sorted_[b].fPoint || (sorted_[a].fPoint == sorted_[b].fPoint && sortedSeq_[a] < sortedSeq_[b]);
}

void GamePlayManager::NotifyPointChanged(int id, int point) {
    // The ranking is kept sorted as it changes: one row moves, and only the rows it
    // passes change rank. A full re-sort per pick-up eaten would cost the square of the
    // fish count, and a crowded arena eats many a frame.
    size_t at = sorted_.size();
    // Both lists get their row together and lose it together, so a row in the point list means
    // there is one to move in the sorted list.
    if (size_t row = PointRowOf(id); row < playerPointList.size()) {
        playerPointList[row].fPoint = point;
        at = SortedRowOf(id);
        if (at < sorted_.size()) sorted_[at].fPoint = point;
    } else if (FishBehavior* fish = FindPlayer(id)) {
        FishPoint p;
        p.fID = id;
        p.fPoint = point;
        p.FishName = fish->Data.Name;
        playerPointList.push_back(p);
        NotePointRows(playerPointList.size() - 1);
        sorted_.push_back(std::move(p));
        sortedSeq_.push_back(nextSeq_++);
        at = sorted_.size() - 1;
        NoteSortedRow(at);
    }
    size_t lo = at, hi = at + 1;
    if (at < sorted_.size()) {
        size_t i = at;
        // Climbs while it beats the row above. With 50, 40, 30 and the last rising to 45, it
        // passes 40 and stops below 50, so rows 1 and 2 are shown again with ranks 2 and 3.
        while (i > 0 && RanksBefore(i, i - 1)) {
            std::swap(sorted_[i], sorted_[i - 1]);
            std::swap(sortedSeq_[i], sortedSeq_[i - 1]);
            // Notes the fish just overtaken, which now sits in row i. The moving fish is noted
            // once, after the loops, when its final row is known.
            NoteSortedRow(i);
            --i;
        }
        // Only one of the two loops can do any work, since the other rows are already in order:
        // points either rose or fell.
        while (i + 1 < sorted_.size() && RanksBefore(i + 1, i)) {
            std::swap(sorted_[i], sorted_[i + 1]);
            std::swap(sortedSeq_[i], sortedSeq_[i + 1]);
            NoteSortedRow(i);
            ++i;
        }
        NoteSortedRow(i);
        // The range runs from the old row to the new one, whichever is higher, and its end is
        // exclusive; no row outside it has changed rank.
        lo = std::min(lo, i);
        hi = std::max(hi, i + 1);
    } else {
        lo = hi = 0;
    }
    ShowRanks(lo, hi);
}

void GamePlayManager::ShowRanks(size_t from, size_t to) {
    for (size_t i = from; i < to && i < sorted_.size(); ++i) {
        int rank = static_cast<int>(i) + 1;
        if (FishBehavior* fish = FindPlayer(sorted_[i].fID)) {
            fish->SetCrown(rank);
            // PlayerRanking is written only here, so once the player's row is removed it keeps the
            // last rank held.
            if (sorted_[i].fID == 0) PlayerRanking = rank;
        }
    }
    // The panel gets a view into sorted_, cut to the rows it shows, and is refreshed even when no
    // rank changed, since points may have. The view holds only until the list next changes, so
    // anything kept longer must be copied.
    if (UIRanking)
        UIRanking->UpdateRanking(std::span<const FishPoint>(sorted_.data(), std::min<size_t>(sorted_.size(), kRankingRows)));
}

// ---- kills and energy --------------------------------------------------------------

void GamePlayManager::UpdatePlayerKill(int kill) {
    if (UIGame) UIGame->UpdateKill(kill);
    double t = Time::realtimeSinceStartupAsDouble();
    // Each kill is timed against the one before it, so a streak can last far longer than the
    // window. A gap of exactly the window already starts again at 1.
    CurrentKillStreak = t - LastPlayerKillTime < kKillStreakWindow ? CurrentKillStreak + 1 : 1;
    LastPlayerKillTime = t;
    if (CurrentKillStreak >= 2) {
        if (Audio) Audio->PlaySound("Combo" + std::to_string(CurrentKillStreak));
        for (GameObject* effect : WowEffects)
            if (effect) effect->SetActive(false);
        // A streak longer than the effect list keeps playing the last effect; with no
        // effects there is nothing to play.
        if (!WowEffects.empty()) {
            // The second kill of a streak plays effect 0. With three effects, a streak of 3 gives
            // index 1, and a streak of 9 gives 7, which is cut to 2.
            int index = std::clamp(CurrentKillStreak - 2, 0, static_cast<int>(WowEffects.size()) - 1);
            if (GameObject* effect = WowEffects[static_cast<size_t>(index)]) effect->SetActive(true);
            lastWowEffect_ = index;
        }
    }
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].kind == kSkill && listeners_[i].onInt) listeners_[i].onInt(kill);
}

void GamePlayManager::UpdatePlayerEnergy(int current, int max) {
    if (UIGame) UIGame->UpdateEnergy(current, max);
}

void GamePlayManager::OnRushAction(bool isActive) {
    if (Player) Player->Rush(isActive);
}

// ---- pause and the pointer path ------------------------------------------------------

bool GamePlayManager::PauseGame() {
    // Asking again while paused succeeds without storing the state a second time; otherwise
    // Pausing itself would be saved as the state to return to.
    if (pausedByPlayer_) return true;
    if (curState_ != GameState::Playing) {
        Log::Info("[GamePlay] No pause in state " + std::string(GameStateName(curState_)));
        return false;
    }
    stateBeforePause_ = curState_;
    // Pausing is also used by the guided steps and the end of the match; this flag tells the
    // player's own pause from those, so ResumeGame cannot lift the others.
    pausedByPlayer_ = true;
    SetCurState(GameState::Pausing);
    return true;
}

void GamePlayManager::ResumeGame() {
    if (!pausedByPlayer_) return;
    pausedByPlayer_ = false;
    // The end of the match may have come meanwhile; it keeps its own state.
    if (matchEnded_ || curState_ != GameState::Pausing) return;
    SetCurState(stateBeforePause_);
}

void GamePlayManager::MoveByMouse() {
    Input* input = Input::Current();
    // Until the pointer has shown itself its position means nothing.
    if (!input || !input->mouseSeen() || !Player || !MatchCamera) return;
    Vector2 pointer = input->mousePosition();
    Vector3 world = MatchCamera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 0));
    Vector2 toPointer = Vector2{world.x, world.y} - Player->position().xy();
    // The direction is passed on at length 1: a pointer 3 right and 4 up of the fish gives (0.6,
    // 0.8). Within 2 units no call is made and the last direction stands, which keeps the fish
    // from jittering around the pointer.
    if (toPointer.Magnitude() > 2) Player->SetMove(toPointer.Normalized(), true);
}

void GamePlayManager::RushByMouse() {
    Input* input = Input::Current();
    if (!input) return;
    bool down = input->GetMouseButton(0);
    // Acts on the change, not on the held button: isMouseDown remembers the last frame, so one
    // press gives one start and one stop of the rush.
    if (down && !isMouseDown) {
        isMouseDown = true;
        OnRushAction(true);
    } else if (!down && isMouseDown) {
        isMouseDown = false;
        OnRushAction(false);
    }
}

// ---- tutorial, try offer, UI -------------------------------------------------------

void GamePlayManager::OnFinishTutorial(const std::string& step, bool isPauseGame) {
    // Each step first sets the state its pause flag asks for; only the last step overrides this,
    // with ReadyToPlay.
    SetCurState(isPauseGame ? GameState::Pausing : GameState::Tututorial);
    if (step == "step2_joystick") {
        if (Player) {
            Player->Show(true);
            Player->SetMove({}, true);
            Player->SetFishState(FishState::Move);
        }
    } else if (step == "step3_btnrush") {
        if (Player && UITutorial) Player->SetMove(UITutorial->JoystickDirection(), UITutorial->JoystickOnHandle());
    } else if (step == "step4") {
        // An empty function unhooks the button. A rush still held would then never hear its
        // release, so it is stopped by hand on the next line.
        if (UITutorial) UITutorial->ConnectRush({});
        if (Player) Player->Rush(false);
    } else if (step == "finishTutorial") {
        // This is what ends the wait in IStartGame and lets the real match begin.
        SetCurState(GameState::ReadyToPlay);
        GameSession::Instance().SetIsFinishTutorial(true);
    }
}

// Offers come at the listed sessions and then at a fixed step after the last one: with sessions 2
// and 5 and a step of 3, they show at 2, 5, 8 and 11 but not at 6.
bool GamePlayManager::IsShowTry(const FirebaseConfig& config, int n) {
    if (!config.AB_Offer) return false;
    const std::vector<int32_t>& sessions = config.offerInfo.sessions;
    if (sessions.empty()) return false;
    if (std::find(sessions.begin(), sessions.end(), n) != sessions.end()) return true;
    int m = sessions.back();
    int s = config.offerInfo.stepOutSession;
    // A step of 0 means no offers beyond the list, and the test also keeps the remainder below
    // from dividing by zero.
    if (n <= m || s == 0) return false;
    return (n - m) % s == 0;
}

bool GamePlayManager::IsShowTry() const {
    GameSession& session = GameSession::Instance();
    UserDataService* users = MatchRules::FindUserService();
    // Without a user service the count is taken as 0, so an offer then shows only if the list
    // itself contains 0.
    return IsShowTry(session.FirebaseRemoteConfig, users ? users->UserPlayedCount() : 0);
}

bool GamePlayManager::RunTryOffer() {
    UserDataService* users = MatchRules::FindUserService();
    if (!UITryOffer || !users) return false;
    const FishDataConfig& tables = GameConfigManager::Instance()->FishDataConfig;
    std::vector<const FishData*> candidates;
    for (const FishData& fish : tables.FishDatas)
        if (fish.UnlockBy == UnlockType::VideoReward && PlayerPrefsHelper::GetInt(fish.AssetId + "_UnlockStatus", 0) != -1)
            candidates.push_back(&fish);
    // Returning false tells IStartGame that no popup is up and it must not wait for an answer.
    if (candidates.empty()) return false;
    const std::vector<std::string>& offered = users->FishOffered();
    const FishData* chosen = nullptr;
    // Fish not offered before come first, in table order; once all have had a turn, one is drawn
    // at random.
    for (const FishData* fish : candidates)
        if (std::find(offered.begin(), offered.end(), fish->Id) == offered.end()) {
            chosen = fish;
            break;
        }
    if (!chosen)
        chosen = candidates[static_cast<size_t>(Engine::Current().random().RangeInt(0, static_cast<int>(candidates.size())))];
    std::string fishId = chosen->Id;
    // Recorded before the popup opens, so an offer the player just closes counts as made too.
    users->AddFishOffer(fishId);
    // Reset before Show, so that an answer given at once is not overwritten.
    tryAnswered_ = false;
    TryAndOfferData callbacks;
    callbacks.PopupType = TryAndOfferType::Try;
    callbacks.FishId = fishId;
    callbacks.OnClose = [this] { tryAnswered_ = true; };
    callbacks.OnTry = [this, fishId] {
        ContinuePlayerWithNewSkin(fishId);
        // Remembered for the end of the match, where ILoseProcess can offer the tried fish again.
        // Only this path sets it; a fish unlocked right away is not noted.
        tryFishId = fishId;
        tryAnswered_ = true;
    };
    callbacks.OnUnlock = [this, fishId] {
        // A watched video unlocks and selects the fish for good; the popup stays after a
        // failed one, but the match goes on either way.
        UnlockTriedFishByVideo(fishId, tryAnswered_, [this, fishId] { ContinuePlayerWithNewSkin(fishId); });
    };
    UITryOffer->Show(std::move(callbacks));
    return true;
}

// `answered` is kept by reference until the video closes, so it must be a member of this manager
// or something else that lives as long, not a local of the caller.
void GamePlayManager::UnlockTriedFishByVideo(const std::string& fishId, bool& answered, std::function<void()> onUnlocked) {
    AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>();
    if (!ads) {
        // With no ads there will be no callback, so the waiting coroutine is released here.
        answered = true;
        return;
    }
    ads->ShowRewardVideoAds("Unlock_Fish", [this, fishId, &answered, onUnlocked = std::move(onUnlocked)](bool ok) {
        if (Instance != this) return;  // the match is gone, and `answered` with it
        if (ok) {
            UnlockTriedFish(fishId);
            if (onUnlocked) onUnlocked();
        }
        // Set after a failed video too, as the match or the end flow is held until it is true.
        answered = true;
    });
}

void GamePlayManager::ContinuePlayerWithNewSkin(const std::string& fishId) {
    std::optional<FishData> fish = GameConfigManager::Instance()->FishDataConfig.GetFishById(fishId);
    if (!fish || !Player) return;
    // The new fish replaces the data the first shield was added to, so it gets its own before the
    // swap.
    AddStartShield(*fish);
    Player->Continue(*fish);
}

void GamePlayManager::ToggleUIInput(bool isOn) {
    float alpha = isOn ? 1.0f : 0.0f;
    if (UIGame) UIGame->SetInputAlpha(alpha);
    if (UIRanking) UIRanking->SetInputAlpha(alpha);
}

void GamePlayManager::ShowUIWithState(GameState state) {
    bool tutorial = state == GameState::Tututorial;
    if (UIGame) UIGame->SetShown(!tutorial);
    if (UIRanking) UIRanking->SetShown(!tutorial);
    if (UITutorial) UITutorial->SetShown(tutorial);
    ToggleUIInput(!tutorial);
}

Vector2 GamePlayManager::GetPlayerPos() const { return Player ? Player->position().xy() : Vector2{}; }

// ---- the end of the match ----------------------------------------------------------

void GamePlayManager::ClearAll() {
    // Safe to run twice: what is already home stays home.
    for (auto& [id, fish] : PlayerList)
        if (fish && fish != Player) fish->ReturnToPool();
    // The player's fish is skipped in the loop above because it goes home by its own call, and
    // this flag keeps that to once per match.
    if (Player && !clearedPlayer_) {
        Player->ReturnToPool2();
        clearedPlayer_ = true;
    }
    std::vector<Collectable*> items;
    // Gathered into a list first, because the loop below moves the objects out of the tree that is
    // being searched.
    gameObject().GetComponentsInChildren(items, true);
    GameObject* container = PoolManager::ObjectsContainerTransform();
    for (Collectable* item : items) {
        item->IsDestroy = true;
        GameObject& o = item->gameObject();
        o.SetActive(false);
        // Moved out from under the match, so that the pooled pellets do not go down with the match
        // object.
        if (container) o.SetParent(container);
    }
    EnergyCount = 0;
    SushiCount = 0;
    SkillObject::ReturnAllUnder(gameObject());
    // The bots too: their pool outlives the match scene.
    if (BotManager* bots = BotManager::Instance) bots->ReturnAll();
    // A last sweep over the pools catches copies the steps above do not know about, such as
    // effects and labels still in use.
    if (PoolManager* manager = PoolManager::instance) {
        for (Pool& pool : manager->pools)
        for (GameObject* copy : pool.pooledObjects) {
            if (!copy) continue;
            copy->SetActive(false);
            if (container && copy->parent() != container) copy->SetParent(container);
        }
    }
}

void GamePlayManager::WaitingContinue() {
    // Coming from Update the state is already Pausing, and the call does nothing.
    SetCurState(GameState::Pausing);
    // The end screen shows the fish as it was when the clock ran out.
    if (Player) Player->CloneFish();
    Lose(false);
}

void GamePlayManager::Lose(bool isDead) {
    // One end flow at a time, and one booking per match.
    if (inEndFlow_ || matchEnded_) return;
    inEndFlow_ = true;
    StoreStateDirectly(GameState::End);
    result_.dead = isDead;
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->StartCount = false;
    if (Audio) Audio->StopAllSounds();
    if (UIGame) {
        UIGame->StopAllEffect();
        UIGame->ShowInputBtn(false);
    }
    // The input is taken away above, so a rush in progress is ended here.
    if (Player && Player->isRushing) Player->Rush(false);
    if (isDead) ShowBlurBG(GameConfigManager::Instance()->GamePlayConfig.TimeDeadAnim);
    if (GUIManagerBase::IsInstanceValid()) {
        // The match's own screens (HUD, ranking) stay behind the end flow's popups.
        GUIManagerBase* screens = GUIManagerBase::Instance();
        for (int i = 0; i < static_cast<int>(screens->listHandler.size()); ++i) {
            if (std::find(MatchScreens.begin(), MatchScreens.end(), i) != MatchScreens.end()) continue;
            GUIHandlerBase* h = screens->listHandler[static_cast<size_t>(i)];
            if (h && (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed)) screens->HideGUI(i);
        }
    }
    // Drops a pause the player had on, so a late ResumeGame cannot touch the end flow.
    pausedByPlayer_ = false;
    loseProcess_ = StartCoroutine(ILoseProcess(isDead));
}

void GamePlayManager::ShowBlurBG(float duration) {
    if (!BlurBG) return;
    BlurBG->SetActive(true);
    StartCoroutine(IHideBlurAfter(duration));
}

Routine GamePlayManager::IHideBlurAfter(float duration) {
    co_await RealSeconds(duration);
    if (BlurBG) BlurBG->SetActive(false);
}

// Needs the remote switch, more play time than the limit and a revive left. With a 120 second
// match, 80 left and a limit of 40, it is still refused, as 40 is not more than 40.
bool GamePlayManager::IsShowRevive() const {
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    return GameSession::Instance().FirebaseRemoteConfig.AB_Revive &&
           totalTimeGamePlay - timeGamePlay > config.TimeplayToRevive && totalRevive < config.TotalRevivePerMap;
}

// Returns false when no screen can come up. Callers must then carry on themselves, since none of
// the screen's callbacks will ever arrive.
bool GamePlayManager::ShowScreen(int slot, GUIArgs args) {
    if (!GUIManagerBase::IsInstanceValid() || !GUIScreenRegistry::Instance().Find(slot)) return false;
    return GUIManagerBase::Instance()->ShowGUI(slot, args);
}

// The end flow as a coroutine: death pause, revive offer, booking, win show, interstitial, offer
// of the tried fish, end screen, clearing up. A revive leaves before anything is booked.
Routine GamePlayManager::ILoseProcess(bool isDead) {
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    GameSession& session = GameSession::Instance();
    if (isDead) {
        co_await Seconds(config.TimeDeadAnim);
        if (IsShowRevive()) {
            reviveAnswered_ = false;
            bool revived = false;
            RevivePopupData data;
            // `revived` lives in this coroutine's frame and is captured by reference, which holds
            // while the coroutine waits for the answer.
            data.OnRevive = [this, &revived] {
                revived = true;
                reviveAnswered_ = true;
                RevivePlayer();
            };
            data.OnSkip = [this] { reviveAnswered_ = true; };
            ++reviveOffers_;
            if (ShowScreen(GUIName::GUI_ReviveHandler, {data})) {
                while (!reviveAnswered_) co_await NextFrame();
            } else {
                Log::Info("[GamePlay] No revive screen; the revive is skipped");
            }
            if (revived) co_return;
        }
    }
    // From here on the match is over: it is booked once.
    matchEnded_ = true;
    UserDataService* users = MatchRules::FindUserService();
    UserData* record = users ? users->userData() : nullptr;
    // Read before the heads are added below, so that it keeps the progress from before this match.
    LastFragmentCount = record ? record->CurrentFragmentProgression : 0;
    int heads = Player ? static_cast<int>(Player->listHeadInOrder.size()) : 0;
    // Heads are booked only in a normal match by a player who has finished the guide; headsBooked_
    // later decides whether they may be doubled.
    if (session.IsFinishTutorial() && session.TutorialSession < 0) {
        if (users) users->AddFragmentToProgress(heads);
        result_.heads = heads;
        headsBooked_ = users != nullptr;
    } else {
        Log::Info("Skip for tutorial");
    }
    // Winning takes both surviving until the clock ends and holding first place at that moment.
    bool isWin = !isDead && PlayerRanking == 1;
    if (users) {
        if (session.TutorialSession < 0) users->AddLevel(1, isWin);
        users->Save(true);
    }
    result_.level = record ? record->Level : 0;
    // With the player's row gone, the deaths below can no longer change PlayerRanking, and
    // FillResult reports the rank held at the end.
    RemovePlayer(0);
    if (isWin) {
        StoreStateDirectly(GameState::Win);
        // The ids are copied first because a kill may take fish off PlayerList while the loop
        // runs; each is looked up again for the same reason.
        std::vector<int> others;
        for (const auto& [id, fish] : PlayerList) others.push_back(id);
        for (int id : others)
            if (FishBehavior* fish = FindPlayer(id)) fish->Killed(nullptr, false);
        co_await Seconds(0.5f);
        if (UIGame) UIGame->StarWinEffect();
        if (Player) Player->Show(false);
        if (Audio) {
            Audio->StopMusic();
            Audio->PlaySound("win");
        }
        co_await Seconds(2.5f);
    } else if (!isDead && Player) {
        Player->Show(false);
    }
    // Set before the call, because ShowFullAds answers at once when no ad is due; the other way
    // round the flag would stay up and the wait below never end.
    waitingAds_ = true;
    ShowFullAds([this] { waitingAds_ = false; });
    if (IsShowOffer()) {
        offerAnswered_ = false;
        TryAndOfferData offer;
        offer.PopupType = TryAndOfferType::Offer;
        offer.FishId = tryFishId;
        offer.OnClose = [this] { offerAnswered_ = true; };
        std::string fishId = tryFishId;
        offer.OnUnlock = [this, fishId] { UnlockTriedFishByVideo(fishId, offerAnswered_); };
        result_.offer = "try_offer";
        if (UITryOffer) {
            UITryOffer->Show(std::move(offer));
            while (!offerAnswered_) co_await NextFrame();
        }
    }
    while (waitingAds_) co_await NextFrame();
    // Comes before ClearAll, so that FillResult still reads the fish and the bots as the match
    // left them.
    ShowEndGame(isWin);
    SetCurState(GameState::Pausing);
    co_await Seconds(0.5f);
    ClearAll();
}

void GamePlayManager::UnlockTriedFish(const std::string& fishId) {
    UserDataService* users = MatchRules::FindUserService();
    if (!users) return;
    users->UnlockFish(fishId);
    if (UserData* record = users->userData()) record->FishIdSelected = fishId;
    users->Save(true);
    if (UITryOffer) UITryOffer->Hide();
}

void GamePlayManager::ShowFullAds(std::function<void()> onCloseCallback) {
    AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>();
    UserDataService* users = MatchRules::FindUserService();
    const FirebaseConfig& remote = GameSession::Instance().FirebaseRemoteConfig;
    // An interstitial needs more play time than the interval and enough matches played. In every
    // other case the callback runs at once, so the caller is always released unless the match goes
    // away during the ad.
    if (ads && users && ads->CooldownIntervalAds > static_cast<float>(remote.AdsInterval) &&
        users->UserPlayedCount() >= remote.AdsFirstShow) {
        result_.interstitial = true;
        ads->ShowInterstitialAds([this, cb = std::move(onCloseCallback)](bool) {
            if (Instance == this && cb) cb();
        });
        return;
    }
    if (onCloseCallback) onCloseCallback();
}

void GamePlayManager::RevivePlayer() {
    // Bots are moved off before the fish comes back, so it does not return into the middle of
    // them.
    if (BotManager* bots = BotManager::Instance) bots->MoveBotAwayfromPlayer();
    if (Player) Player->Revive(GameConfigManager::Instance()->GamePlayConfig.ReviveShieldTimeout);
    ++totalRevive;
    result_.revived = totalRevive;
    // Opens Lose again for the next death or the end of the clock.
    inEndFlow_ = false;
    if (AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>()) ads->StartCount = true;
    if (UIGame) UIGame->ShowInputBtn(true);
    SetCurState(GameState::Playing);
    ShowUIWithState(GameState::Playing);
    if (Audio) Audio->PlaySound("bgStartGame");
}

bool GamePlayManager::ReviveFromPassiveSkill() {
    // The clock may have run out while the fish waited for its skill.
    if (inEndFlow_ || matchEnded_) {
        Log::Info("[GamePlay] No revive by skill: the match is ending");
        return false;
    }
    // No extra shield time is given here, and totalRevive is left alone, so a revive by skill does
    // not use up one of the offered ones.
    if (Player) Player->Revive(0);
    SetCurState(GameState::Playing);
    ShowUIWithState(GameState::Playing);
    if (Audio) Audio->PlaySound("bgStartGame");
    return true;
}

bool GamePlayManager::DoubleFishHeadCollected() {
    // Only heads that were booked can be doubled (a scripted session books none).
    UserDataService* users = MatchRules::FindUserService();
    if (!users || !Player || !headsBooked_ || doubled_) return false;
    // Set before the booking, so a second press cannot add the heads again.
    doubled_ = true;
    int heads = static_cast<int>(Player->listHeadInOrder.size());
    users->AddFragmentToProgress(heads);
    result_.heads += heads;
    users->Save(true);
    return true;
}

void GamePlayManager::NoteOffer(const std::string& popup) { result_.offer = popup; }

void GamePlayManager::FillResult(bool isWin) {
    result_.seconds = totalTimeGamePlay - timeGamePlay;
    result_.points = Player ? Player->Data.Point : 0;
    result_.rank = PlayerRanking;
    result_.kills = Player ? Player->CurKill : 0;
    result_.pickups = Player ? Player->pickupsEaten() : 0;
    if (Player) result_.TakeSkills(*Player);
    result_.win = isWin;
    if (BotManager* bots = BotManager::Instance) {
        result_.bosses = bots->bossesSpawned();
        result_.botsSpawned = bots->botsSpawned();
        result_.deaths = bots->botDeaths();
    }
}

void GamePlayManager::ReportMatchEnded() {
    // Several ways out lead here (no end screen, the fish-change panel, leaving), and the
    // listeners must hear of the match once.
    if (reported_) return;
    reported_ = true;
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].kind == kEnd && listeners_[i].onEnd) listeners_[i].onEnd(result_);
}

void GamePlayManager::ShowEndGame(bool isWin) {
    if (endShown_) return;
    endShown_ = true;
    if (UserPropertiesTracker* tracker = Tracker()) tracker->AddSongEnd();
    FillResult(isWin);
    EndGameData data;
    data.IsWin = isWin;
    data.OnHome = [this] { LeaveMatch(LeaveTo::Home); };
    data.OnRetry = [this] {
        // True means the fish-change panel has taken over and its answer will leave the match;
        // only otherwise does retry leave right away.
        if (!OfferFishChange(result_.dead)) LeaveMatch(LeaveTo::Retry);
    };
    data.OnShop = [this] { LeaveMatch(LeaveTo::Shop); };
    if (!ShowScreen(GUIName::GUI_EndGameV2Handler, {data})) {
        Log::Info("[GamePlay] No end screen; the match ends here");
        ReportMatchEnded();
    }
}

// Retry in a scripted session goes on to the next one with a fish the player picks: the
// end screen gives way to the fish-change panel, whose Home is also the way out the end
// screen hides in those sessions. With every fish played the panel answers at once and
// retry plays the scripted fish as before.
bool GamePlayManager::OfferFishChange(bool isDead) {
    if (GameSession::Instance().TutorialSession <= 0 || !UITutorial || !RestartWithFish) return false;
    // The end screen is left: the run report hears of the match now.
    ReportMatchEnded();
    // Tells an answer given inside ShowFishChange from a later one. An answer during the call
    // means there was no fish to pick, so the panel never came up and the callback must not leave
    // the match.
    fishChangeAsking_ = true;
    fishChangeNone_ = false;
    UITutorial->ShowFishChange(isDead, [this](bool isContinue, const std::string& fishId) {
        if (fishChangeAsking_) {
            fishChangeNone_ = true;
            return;
        }
        fishChangeShown_ = false;
        LeaveMatch(isContinue ? LeaveTo::Retry : LeaveTo::Home, isContinue ? fishId : std::string());
    });
    fishChangeAsking_ = false;
    // Returning false sends OnRetry on to a plain retry, with the end screen still in place.
    if (fishChangeNone_) return false;
    fishChangeShown_ = true;
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_EndGameV2Handler);
    return true;
}

void GamePlayManager::LeaveMatch(LeaveTo where, const std::string& fishId) {
    // Clearing and reporting come before the Navigate test, so both happen even when there is
    // nowhere to go.
    ClearAll();
    // The run report hears of the match once its end screen is left.
    ReportMatchEnded();
    if (!Navigate) {
        Log::Warning("[GamePlay] Nothing to leave the match with");
        return;
    }
    GameSession& session = GameSession::Instance();
    Log::Info(std::string("[GamePlay] Leaving the match: ") +
              (where == LeaveTo::Retry ? "retry" : where == LeaveTo::Home ? "home" : "shop"));
    // A picked fish restarts the match with that fish. Without one, retry sends "replay" for
    // session -1 or 0 and "restart_new_skin" for session 2.
    if (where == LeaveTo::Retry && !fishId.empty() && RestartWithFish) RestartWithFish(fishId);
    else if (where == LeaveTo::Retry) Navigate(session.TutorialSession <= 0 ? "replay" : "restart_new_skin");
    else Navigate(where == LeaveTo::Home ? "home" : "shop");
}

}  // namespace reef
