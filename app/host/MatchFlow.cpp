/*
 * Follows each match from its scene load to its result and keeps an autoplay run moving. A loaded
 * gameplay scene gets a result listener and, under autoplay, a pilot; each result is counted,
 * reported and added to the summary. Between matches Update presses play on the fish selection and
 * measures how long no match has been on, and past stallSeconds it marks the run as stalled.
 */
#include "MatchFlow.h"

#include "core/GameFlowTypes.h"
#include "flow/GameService.h"
#include "match/GamePlayManager.h"
#include "match/MatchResult.h"
#include "match/Pilot.h"
#include "match/ui/IGamePlayHud.h"
#include "match/ui/ITutorialOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "ui/menus/ChoseFish.h"

namespace reef {

void MatchFlow::Awake() {
    sceneListener_ = gameObject().engine().scenes().AddSceneLoaded([this](Scene& scene) {
        if (scene.name() == SceneName::GamePlay) OnSceneLoaded();
    });
}

void MatchFlow::OnDestroy() {
    if (sceneListener_) gameObject().engine().scenes().RemoveSceneLoaded(sceneListener_);
    // The match may be gone before this component, so its instance is checked before the listener
    // is removed.
    if (matchListener_ && GamePlayManager::Instance) GamePlayManager::Instance->RemoveListener(matchListener_);
}

void MatchFlow::Update() {
    PlayFromFishSelection();
    // Only a run without a player can be stuck for good: a player may sit on a menu.
    if (!autoplay || matchesToPlay < 0 || finished() || stalled_) return;
    if (GamePlayManager::Instance) {
        // Only an unbroken stretch without a match counts: with a limit of 60 s, 50 s of menus, a
        // match and 20 s more do not stall the run.
        waited_ = 0;
        return;
    }
    waited_ += Time::unscaledDeltaTime();
    if (waited_ < stallSeconds) return;
    // Set once and tested at the top of the check, so the error is logged a single time.
    stalled_ = true;
    GameService* game = GameService::GetInstance(false);
    std::string decision = game ? game->launchDecision() : std::string();
    Log::Error("[MatchFlow] No match has been on for " + std::to_string(static_cast<int>(stallSeconds)) +
               " s after " + std::to_string(matchesPlayed_) + " of " + std::to_string(matchesToPlay) +
               " matches (launch decision \"" + decision + "\"); nothing will start one, so the run stops");
}

void MatchFlow::PlayFromFishSelection() {
    // The pilot plays the fish the player has chosen, as a player would press play.
    GUIManagerBase* gui = GUIManagerBase::Instance();
    ChoseFish* home = gui && gui->IsShowed(GUIName::GUI_ChoseFishHandler) ? gui->GetGUI<ChoseFish>(GUIName::GUI_ChoseFishHandler)
                                                                           : nullptr;
    if (!autoplay || finished() || GamePlayManager::Instance || !home) {
        // Leaving the screen restarts the delay, so each visit gets the full retryDelay before
        // play is pressed.
        onHome_ = 0;
        return;
    }
    onHome_ += Time::unscaledDeltaTime();
    if (onHome_ < retryDelay) return;
    // If the press starts nothing and the screen stays, the next one comes after another full
    // delay: with 2 s, at about 2, 4 and 6 s.
    onHome_ = 0;
    home->OnPlayClicked();
}

void MatchFlow::OnSceneLoaded() {
    GamePlayManager* gm = GamePlayManager::Instance;
    if (!gm) return;
    matchListener_ = gm->AddOnMatchEnded([this](const MatchResult& r) { OnMatchEnded(r); });
    // Without autoplay the player's own hands steer: the HUD's joystick, keys and
    // controller.
    if (autoplay) {
        auto* pilot = gm->gameObject().AddComponent<Pilot>();
        pilot->skill = autoplaySkill;
        pilot->Attach(gm->UIGame, gm->Player);
        if (gm->UITutorial) gm->UITutorial->SetAutoPlay(true);
    }
}

void MatchFlow::OnMatchEnded(const MatchResult& r) {
    ++matchesPlayed_;
    // The id belongs to the match that just ended; 0 tells OnDestroy that there is no listener
    // left to remove.
    matchListener_ = 0;
    r.Report(matchesPlayed_);
    // Added before the check below, so the final summary includes the last match.
    summary_.Add(r);
    if (finished()) {
        summary_.Report();
        Log::Info("All " + std::to_string(matchesToPlay) + " matches played");
    }
}

}  // namespace reef
