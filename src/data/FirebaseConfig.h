// The remotely tunable switches and numbers: A/B switches of the game flow, interstitial
// pacing, the try-and-offer schedule, the scripted tutorial matches, camera zoom and
// revenue-batch thresholds. Member names are also the remote configuration keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/ConfigLimits.h"

namespace reef {

struct FishDataConfig;

// The store application id a new record carries (a product setting; the game's
// settings may replace it).
inline constexpr std::string_view kDefaultStoreAppId = "6470218359";

struct OfferInfo {
    std::vector<int32_t> sessions{5, 9, 12, 15};  // matches-started counts when the offer is due
    int32_t stepOutSession = 4;  // after the last count: every n matches; 0 never, -1 always
};

struct SessionTutorial {
    // One scripted tutorial match per entry; match n uses entry n.
    std::vector<std::string> FishId{"Ryu", "Iron", "Sanata"};
    // Entry n is used from the second match on (n > 0).
    std::vector<std::string> BladeId{"Ruy", "Iron", "Sanata"};
};

struct FirebaseConfig {
    bool AB_Revive = true;
    bool AB_Offer = false;
    bool AB_ZoomCamera = false;
    bool AB_Matching = false;
    int32_t AdsInterval = 20;   // seconds
    int32_t AdsFirstShow = 2;   // matches started before the first interstitial
    std::string AppId{kDefaultStoreAppId};
    bool EnableRating = false;
    OfferInfo offerInfo;
    SessionTutorial sessionTutorial;
    // Zero in a new record; usable values come with the default remote text.
    float camera_zoom_multiplier = 0;
    float start_camera_zoom_scale = 0;
    float max_camera_zoom = 0;
    int32_t min_value_revenue = 1;            // US dollars
    int32_t config_max_day_send_revenue = 1;  // days

    // The record for a configuration text: members present replace the defaults (lists
    // as a whole), missing ones keep them. An empty text gives the defaults; a text that
    // is not a JSON object logs "ParseConfig: error: <why>" and gives the defaults.
    static FirebaseConfig ParseConfig(std::string_view text);

    // The rules a value must meet, the same for the delivered text (the content check)
    // and for a remote answer: the three camera-zoom values are finite and positive (a
    // factor of 0 or less shrinks the view to nothing); every tutorial fish id is a fish
    // of `fishes` and every tutorial blade id read (entries 1 on) a blade of it. Without
    // a table (`fishes` null) the ids go unchecked. Each problem's place starts with the
    // remote key it belongs to ("sessionTutorial.FishId[1]").
    static std::vector<LimitProblem> Problems(const FirebaseConfig& config, const FishDataConfig* fishes);
    // The remote key of a problem's place: "sessionTutorial" for "sessionTutorial.FishId[1]".
    static std::string KeyOf(const LimitProblem& problem);

    // ParseConfig(text), then every member whose value breaks a rule (also one the text
    // lacks, whose default breaks it: the zoom values) takes the value of `fallback`
    // instead (normally the built-in text's record), each change logged as the warning
    // "ParseConfig: <place>: <what>; using <member> <value>".
    static FirebaseConfig ParseConfig(std::string_view text, const FishDataConfig* fishes,
                                      const FirebaseConfig& fallback);

    // Whether one remote value (`key` and its JSON text) meets the rules; when it does
    // not, *why says what is wrong. Keys without a rule (and unknown keys) pass.
    static bool AcceptsRemoteValue(std::string_view key, std::string_view valueJson, const FishDataConfig* fishes,
                                   std::string* why = nullptr);
};

}  // namespace reef
