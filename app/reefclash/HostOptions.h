// The game host's options that come from the command line, alike in every build; each
// main adds its own platform's (the data folder, or the page's store and HTTP client).
#pragma once

#include "AppOptions.h"
#include "host/GameHost.h"

namespace reef {

inline GameHostOptions HostOptionsOf(const AppOptions& options) {
    GameHostOptions host;
    host.reportPath = options.report;
    host.settings = options.settings;
    host.autoplay = options.autoplay;
    host.matches = options.matches;
    host.autoplaySkill = options.autoplaySkill;
    host.openScreen = options.openScreen;
    host.autoplayAds = options.autoplayAds;
    host.webFlow = options.webFlow;
    // A fixed-step headless run answers screens at once; a paced one takes a moment, as a person would.
    host.retryDelay = options.headless && !options.realtime ? 0.0f : 2.0f;
    return host;
}

}  // namespace reef
