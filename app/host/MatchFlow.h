// What happens around each match: the autopilot takes the player's fish when asked (and
// presses play on fish selection), each finished match (once its end screen is left) is
// written to the run report, and the run stops after the number of matches asked for,
// or gives up (with an error) when an autoplay run that counts matches sees none start
// for a long while. The game goes on from the end screen: the player's buttons, or the
// autoplay's popup pilot.
#pragma once

#include "match/MatchSummary.h"
#include "platform/core/Component.h"

namespace reef {

class MatchFlow : public Component {
public:
    bool autoplay = false;
    float autoplaySkill = 0.5f;  // how sharp the pilot is, 0..1
    int matchesToPlay = -1;      // -1: play on for ever
    // Real seconds the pilot looks at fish selection before it presses play.
    float retryDelay = 2.0f;

    // An autoplay run that counts matches gives up when no match is on for this many
    // real seconds (the boot waits at most some seven): nothing is left that would start
    // one, for instance a screen that could not be made, so the run must not wait for ever.
    float stallSeconds = 60.0f;

    int matchesPlayed() const { return matchesPlayed_; }
    const MatchSummary& summary() const { return summary_; }
    bool finished() const { return matchesToPlay >= 0 && matchesPlayed_ >= matchesToPlay; }
    // The run gave up waiting for a match (logged once); the game stops with a failure.
    bool stalled() const { return stalled_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnSceneLoaded();
    void PlayFromFishSelection();
    void OnMatchEnded(const MatchResult& result);

    int sceneListener_ = 0;
    int matchListener_ = 0;
    int matchesPlayed_ = 0;
    MatchSummary summary_;
    float waited_ = 0;
    float onHome_ = 0;
    bool stalled_ = false;
};

}  // namespace reef
