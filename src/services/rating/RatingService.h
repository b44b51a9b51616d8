// The in-app review request. The store's review flow is a platform: on desktop a
// five-star rating opens the `rating_url` setting's page (https only) in the system
// browser, and an empty setting opens nothing. Nothing is reported back to the game.
#pragma once

#include <string>

#include "core/SingletonMono.h"
#include "platform/core/Routine.h"

namespace reef {

class RatingService : public SingletonMono<RatingService> {
public:
    // Starts RequestReview; the app id is not used (the setting names the page).
    void Rating(const std::string& appId);
    Routine RequestReview();
    // Review flows asked for in this run (tests).
    int requests() const { return requests_; }
    // What the last request did: "opened", "no_address", "refused" or "" before any.
    const std::string& lastOutcome() const { return lastOutcome_; }

private:
    int requests_ = 0;
    std::string lastOutcome_;
};

}  // namespace reef
