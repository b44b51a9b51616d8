// What happens around each match until the end-of-match screens exist: the autopilot
// takes the player's fish when asked, each finished match is written to the run report,
// and the game goes on through the retry path of the scene flow — or stops after the
// number of matches asked for.
#pragma once

#include "platform/core/Component.h"

namespace reef {

struct MatchResult;

class MatchFlow : public Component {
public:
    bool autoplay = false;
    int matchesToPlay = -1;      // -1: play on for ever
    float retryDelay = 2.0f;     // real seconds between the end of a match and the next

    int matchesPlayed() const { return matchesPlayed_; }
    bool finished() const { return matchesToPlay >= 0 && matchesPlayed_ >= matchesToPlay; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded();
    void OnMatchEnded(const MatchResult& result);
    Routine IRetry();

    int sceneListener_ = 0;
    int matchListener_ = 0;
    int matchesPlayed_ = 0;
};

}  // namespace reef
