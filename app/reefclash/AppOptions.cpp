/*
 * Turns the command line into an AppOptions and settles what the options mean together. Parsing
 * fills the fields one by one; the length of a run and its seed are worked out later, on request,
 * from several fields at once. Negative counts, empty strings and a zero seed stand for "not
 * given" throughout.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <string>

#include "persistence/Settings.h"

namespace reef {

// The first rule that matches wins, and -1 means no frame limit. An explicit count comes first,
// even 0. A screenshot comes before a time limit, so --screenshot with --seconds 5 still gives 60
// frames.
int AppOptions::FramesToRun() const {
    if (frames >= 0) return frames;
    if (!screenshot.empty()) return 60;
    // These runs have another way to end, so the headless default below must not cut them short:
    // --headless --seconds 30 gives -1, not 600.
    if (seconds >= 0 || matches >= 0 || EndsWithScript()) return -1;
    return headless ? 600 : -1;
}

// True when a headless run has an input script and no other limit, so the script's end has to end
// the run. One added --matches or --frames turns this off.
bool AppOptions::EndsWithScript() const {
    return headless && !input.empty() && frames < 0 && seconds < 0 && matches < 0 && screenshot.empty();
}

// An explicit --seed 0 counts as no seed. Headless runs then get 1 and so repeat; others read the
// clock, so a second call can return a different seed and the caller should keep the first.
uint64_t AppOptions::SeedToUse() const {
    if (seed != 0) return seed;
    if (headless) return 1;
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool ParseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App app{"Reefclash: a casual arena fish game"};
    app.add_flag("--headless", o.headless, "Run without window or sound device at a fixed frame time");
    app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file")->type_name("FILE.png");
    // Negative input is refused because a negative count is how FramesToRun recognises that none
    // was given.
    app.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_option("--render-driver", o.renderDriver, "SDL render driver (software, opengl, opengles2, ...)");
    app.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh");
    app.add_flag("--no-loading", o.noLoading, "Start on the sample scene without the loading screen");
    app.add_flag("--demo", o.demo, "Show the renderer's sample scene instead of the game");
    app.add_flag("--gallery", o.gallery, "Show every fish and boss, posed, instead of the game");
    app.add_option("--data-dir", o.dataDir, "Keep the player's data in this folder")->type_name("DIR");
    app.add_option("--report", o.report, "Write one JSON line per milestone of the run")->type_name("FILE");
    app.add_option("--seed", o.seed, "Seed of the game's randomness (a seed replays a run)");
    app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")->check(CLI::NonNegativeNumber);
    app.add_flag("--realtime", o.realtime, "Pace a headless run to the wall clock (for runs that talk to servers)");
    app.add_option("--set", o.settings, "Override a setting: name=value (repeatable)")->type_name("NAME=VALUE");
    app.add_flag("--autoplay", o.autoplay, "Let a pilot steer the player's fish");
    app.add_option("--matches", o.matches, "Stop after this many matches")->check(CLI::NonNegativeNumber);
    app.add_option("--input", o.input, "Play an input script (see README: wait, tap, key, stick, press, ...)")
        ->type_name("FILE");
    app.add_option("--record", o.record, "Write the input that reached the game as an input script")->type_name("FILE");
    app.add_option("--autoplay-skill", o.autoplaySkill, "How sharp the pilot is, 0 (new player) to 1 (strong)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--open-screen", o.openScreen, "Open this screen when the boot is done (slot name or index)")
        ->type_name("SCREEN");
    app.add_option("--autoplay-ads", o.autoplayAds,
                   "What the pilot does with a revive offer, a double prize and an offer: watch, skip or close-early")
        ->check(CLI::IsMember({"watch", "skip", "close-early"}));
    app.add_flag("--web-flow", o.webFlow,
                 "Run the web build's flow (data through the host bridge, its menu extras) with the local host");
    app.add_option("--trace-frames", o.traceFrames,
                   "Write one line of match state per frame (clock, random state, every fish) to FILE, - for the console")
        ->type_name("FILE");
    // Built only when the help is printed: loading the settings here on every start
    // printed each settings warning twice (here, then again when the game loads them).
    app.footer([] {
        std::string settingsHelp = "Settings (settings.json in the config folder, REEF_<NAME>, --set name=value):";
        for (const std::string& line : Settings::Load(Settings::ProcessSources()).Describe()) settingsHelp += "\n  " + line;
        return settingsHelp;
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here too: exit prints the help or the error and returns the code, which
        // is 0 for help. Callers must therefore test the returned bool, not exitCode, to know
        // whether to go on.
        exitCode = app.exit(e);
        return false;
    }
    exitCode = 0;
    return true;
}

}  // namespace reef
