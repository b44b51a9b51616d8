// The autoplay's hand on the screens around a match: it answers the revive question,
// the try offer, the progression offer, the double prize and the ads the way the
// chosen policy says (watch: take every video and watch it to the end; skip: decline
// every video; close-early: take them but close each rewarded video before its end),
// and goes on from the end screen with retry (from the scripted sessions' fish-change
// panel with Continue). It waits a short while before each
// answer, as a player reads before tapping.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace reef {

class HouseAdScreen;

enum class AdsPolicy { Watch, Skip, CloseEarly };

class PopupPilot : public Component {
public:
    AdsPolicy policy = AdsPolicy::Watch;
    HouseAdScreen* ads = nullptr;  // the house ads' screen
    float pause = 0.5f;         // real seconds before each answer
    float closeEarlyAfter = 1;  // real seconds of a rewarded video before close-early closes it

    static bool ParsePolicy(const std::string& text, AdsPolicy& out);

    int answers() const { return answers_; }

protected:
    void Update() override;

private:
    bool Ready(const void* what);
    void Answered();

    const void* seen_ = nullptr;
    float waited_ = 0;
    int answers_ = 0;
    // One video request per popup showing: a popup still up after its video gets closed.
    const void* askedOn_ = nullptr;
    const void* doubledOn_ = nullptr;
};

}  // namespace reef
