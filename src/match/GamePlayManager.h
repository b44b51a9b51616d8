// Runs one match in the match scene: builds the ocean's arena, creates the player's
// fish, gates play behind the tutorial and the try offer, drives the match state,
// steers the player's fish from the joystick, keeps energy pellets stocked, runs the
// clock, ranks the living fish by points and announces the player's kill streaks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameFlowTypes.h"
#include "gui/GUIArgs.h"
#include "data/FishPoint.h"
#include "match/MatchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Camera;
class FishBehavior;
class GameObject;
class IGamePlayHud;
class IMatchAudio;
class IPointFloating;
class IRankingPanel;
class ITryOfferPopup;
class ITutorialOverlay;
class NameCanvas;
class PlayerController;
struct FirebaseConfig;
struct Pool;

class GamePlayManager : public Component {
public:
    static inline GamePlayManager* Instance = nullptr;
    static constexpr double kKillStreakWindow = 3.0;  // real seconds
    static constexpr int kRankingRows = 5;

    // Events. Subscribers come and go through the returned id.
    int AddPlayerUpdateSkillAction(std::function<void(int)> f);
    int AddOnGameStateChanged(std::function<void(GameState)> f);
    int AddOnMatchEnded(std::function<void(const MatchResult&)> f);
    void RemoveListener(int id);

    // Scene-set references.
    PlayerController* Player = nullptr;
    IGamePlayHud* UIGame = nullptr;
    IRankingPanel* UIRanking = nullptr;
    ITutorialOverlay* UITutorial = nullptr;
    ITryOfferPopup* UITryOffer = nullptr;
    IMatchAudio* Audio = nullptr;
    IPointFloating* PlayerPointWhenKill = nullptr;
    Camera* MatchCamera = nullptr;
    // The layer the fish name labels stand on.
    NameCanvas* UIName = nullptr;
    std::vector<GameObject*> WowEffects;
    GameObject* BlurBG = nullptr;

    double LastPlayerKillTime = 0;
    int CurrentKillStreak = 0;
    int EnergyCount = 0;
    int SushiCount = 0;
    std::vector<std::pair<int, FishBehavior*>> PlayerList;
    int PlayerRanking = 0;
    int LastFragmentCount = 0;
    float timeGamePlay = 0;
    float totalTimeGamePlay = 0;
    std::vector<FishPoint> playerPointList;  // in the order the fish joined
    std::string tryFishId;
    int totalRevive = 0;
    bool isMouseDown = false;
    // Steering by pointer instead of the joystick (DesktopControls::UseMouseControl,
    // read when the match starts).
    bool IsUseMouseControl = false;
    // The screen slots the match opened itself (HUD, ranking, tutorial): the start of
    // play closes every other screen, and the match's end closes these.
    std::vector<int> MatchScreens;

    GameState CurState() const { return curState_; }
    void SetCurState(GameState value);
    // The end-of-match flow stores End and Win without the setter (no log, no event).
    void StoreStateDirectly(GameState value) { curState_ = value; }

    void AddPlayer(int id, FishBehavior* fish);
    void RemovePlayer(int id);
    FishBehavior* FindPlayer(int id) const;
    void NotifyPointChanged(int id, int point);
    void UpdatePlayerKill(int kill);
    void UpdatePlayerEnergy(int current, int max);
    // A pellet left the arena.
    void EngergyDestroy();
    // Sushi pieces are counted apart, so their removal never lowers the pellet count.
    void SushiAdded() { ++SushiCount; }
    void SushiDestroy() { SushiCount = SushiCount > 0 ? SushiCount - 1 : 0; }
    void OnRushAction(bool isActive);
    // The pause button: only a match in play can pause, and resuming gives back the
    // state the pause found, so a pause can never restart a match that has ended.
    // False (logged) when the match is not in play.
    bool PauseGame();
    void ResumeGame();
    bool pausedByPlayer() const { return pausedByPlayer_; }
    // The pointer path: steer towards the pointer, rush while its button is held.
    void MoveByMouse();
    void RushByMouse();
    void OnFinishTutorial(const std::string& step, bool isPauseGame);
    void ContinuePlayerWithNewSkin(const std::string& fishId);
    void ToggleUIInput(bool isOn);
    void ShowUIWithState(GameState state);
    Vector2 GetPlayerPos() const;
    void CreateEnergy();

    // The end of the match: the clock ran out (WaitingContinue) or the player's fish
    // died (Lose(true)). Lose offers a revive, books the match once, paces the
    // interstitial, offers the tried fish and shows the end screen.
    void WaitingContinue();
    void Lose(bool isDead);
    void RevivePlayer();
    // The revive by the fish's own skill: no popup, no shield, back to play. Refused
    // (false, logged) once the match is in its end flow.
    bool ReviveFromPassiveSkill();
    bool IsShowRevive() const;
    bool IsShowOffer() const { return !tryFishId.empty(); }
    void ShowFullAds(std::function<void()> onCloseCallback);
    void ShowEndGame(bool isWin);
    void ShowBlurBG(float duration);
    // The end screen's double prize: the match's heads are booked once more (once, and
    // only when they were booked at all; false otherwise).
    bool DoubleFishHeadCollected();
    bool headsBooked() const { return headsBooked_; }
    // The end screen opened a popup (for the run report's "offer").
    void NoteOffer(const std::string& popup);
    // Counts a death of the player's fish at the hands of a boss, for the match result.
    void NoteKilledByBoss() { ++result_.killedByBoss; }
    // Gives every fish and pooled object back to its pool (before the scene goes away,
    // so the copies outlive it). Running it again is harmless.
    void ClearAll();
    // Where the end screen's buttons lead: "home", "shop", "replay" or
    // "restart_new_skin" (set by the game service's owner).
    static inline std::function<void(const std::string&)> Navigate;
    // The next scripted session with the fish the player chose (set with Navigate).
    static inline std::function<void(const std::string& fishId)> RestartWithFish;
    // The scripted sessions' fish-change panel is up (the end screen's retry opened it).
    bool fishChangeShown() const { return fishChangeShown_; }
    // The match is booked (no revive can come any more).
    bool matchEnded() const { return matchEnded_; }
    // Lose ran and no revive brought the match back (yet).
    bool inEndFlow() const { return inEndFlow_ || matchEnded_; }
    // The end screen is up (or would be, without screens).
    bool endShown() const { return endShown_; }
    int reviveOffers() const { return reviveOffers_; }
    const MatchResult& result() const { return result_; }

    // Is the try offer due at this match count?
    static bool IsShowTry(const FirebaseConfig& config, int userPlayedCount);
    bool IsShowTry() const;
    // The sorted ranking of the last re-rank.
    const std::vector<FishPoint>& sortedRanking() const { return sorted_; }
    int lastWowEffect() const { return lastWowEffect_; }
    // The match's start found no user service (a match run on its own, without the
    // start scene's services).
    bool userServiceMissing() const { return noUserService_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listener {
        int id;
        int kind;
        std::function<void(int)> onInt;
        std::function<void(GameState)> onState;
        std::function<void(const MatchResult&)> onEnd;
    };
    enum class LeaveTo { Home, Retry, Shop };
    Routine IStartGame();
    Routine ILoseProcess(bool isDead);
    Routine IHideBlurAfter(float duration);
    bool ShowScreen(int slot, GUIArgs args);
    void UnlockTriedFish(const std::string& fishId);
    // Plays the unlock video for a tried fish: a watched one unlocks it (then runs
    // `onUnlocked`); `answered` (a member of this match) is set once the player has answered.
    void UnlockTriedFishByVideo(const std::string& fishId, bool& answered, std::function<void()> onUnlocked = {});
    void FillResult(bool isWin);
    void ReportMatchEnded();
    void LeaveMatch(LeaveTo where, const std::string& fishId = std::string());
    bool OfferFishChange(bool isDead);
    void BuildArena();
    void CreatePlayer();
    bool RunTryOffer();
    void RaiseStateChanged(GameState state);
    bool RanksBefore(size_t a, size_t b) const;
    // Crowns and the player's rank for the sorted rows [from, to), then the HUD's rows.
    void ShowRanks(size_t from, size_t to);

    GameState curState_ = GameState::Ready;
    bool orphan_ = false;  // opened without the start scene's services
    bool noUserService_ = false;  // the start's scene search found no user service
    bool tryAnswered_ = true;
    bool matchEnded_ = false;
    bool inEndFlow_ = false;
    bool endShown_ = false;
    bool fishChangeShown_ = false;
    bool fishChangeAsking_ = false;  // inside ShowFishChange: an answer now means no fish is left
    bool fishChangeNone_ = false;
    bool reported_ = false;
    bool clearedPlayer_ = false;
    bool waitingAds_ = false;
    bool headsBooked_ = false;
    bool doubled_ = false;
    bool reviveAnswered_ = false;
    bool offerAnswered_ = false;
    int reviveOffers_ = 0;
    RoutineHandle loseProcess_;
    bool pausedByPlayer_ = false;
    GameState stateBeforePause_ = GameState::Playing;
    int lastWowEffect_ = -1;
    Pool* energyPool_ = nullptr;
    bool warnedNoPool_ = false;
    MatchResult result_;
    std::vector<FishPoint> sorted_;
    std::vector<uint32_t> sortedSeq_;  // join order of each sorted row, for ties
    // Where each fish id stands: its fish, its row in playerPointList and in sorted_
    // (-1: none), so a crowded arena's pick-ups find their rows at once. Ids from
    // kIndexedIds up, or below 0, are looked for by a walk instead.
    struct IdRows {
        FishBehavior* fish = nullptr;
        int32_t point = -1;
        int32_t sorted = -1;
    };
    static constexpr int kIndexedIds = 1 << 20;
    static bool Indexed(int id) { return id >= 0 && id < kIndexedIds; }
    IdRows& RowsOf(int id);  // an indexed id's, made on first use
    // The id's row in `rows` (the index's `row` for an indexed id): rows.size(), none.
    size_t RowOf(int id, const std::vector<FishPoint>& rows, int32_t IdRows::*row) const;
    size_t PointRowOf(int id) const;   // playerPointList.size(): none
    size_t SortedRowOf(int id) const;  // sorted_.size(): none
    void NotePointRows(size_t from);   // rows from `from` on, after a change
    void NoteSortedRow(size_t row);
    std::vector<IdRows> idRows_;
    uint32_t nextSeq_ = 0;
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace reef
