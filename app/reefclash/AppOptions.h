// The game's command-line options. Each flag is one field here and one line in
// AppOptions.cpp; main() only parses and hands them on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {

struct AppOptions {
    bool headless = false;          // no window, no sound device, fixed frame time
    std::string screenshot;         // write the last frame as PNG here
    int frames = -1;                // frames to run; -1: until quit (headless: 600)
    bool fullscreen = false;
    int width = 1280, height = 720;
    std::string renderDriver;       // SDL render driver ("software", "opengl", ...)
    bool noVsync = false;
    bool noLoading = false;         // start on the sample scene without the loading screen
    bool demo = false;              // the renderer's sample scene instead of the game
    bool gallery = false;           // the fish visuals side by side instead of the game

    // The game.
    std::string dataDir;            // where the player's data lives
    std::string report;             // one JSON line per milestone of the run
    uint64_t seed = 0;              // 0: headless runs use 1, windowed ones the clock
    double seconds = -1;            // stop after this much game time
    bool realtime = false;          // headless, but paced to the wall clock
    std::vector<std::string> settings;  // --set name=value
    bool autoplay = false;          // a pilot steers the player's fish
    int matches = -1;               // stop after this many matches
    std::string input;              // an input script to play
    std::string record;             // write the input that reached the game as a script here
    float autoplaySkill = 0.5f;     // how sharp the pilot is, 0 (new player) .. 1 (strong)
    std::string openScreen;         // a screen to open once the boot is done (slot name or index)
    std::string autoplayAds = "watch";  // what the pilot does with videos: watch, skip, close-early
    bool webFlow = false;           // the web build's flow with the host page's local versions
    std::string traceFrames;        // one line of match state per frame here ("-": standard output)

    // Headless runs and screenshots draw a fixed number of frames unless the run has
    // another end (--seconds, --matches).
    int FramesToRun() const;
    // A headless run with a script and no other end stops when the script has run.
    bool EndsWithScript() const;
    uint64_t SeedToUse() const;
};

// Parses argv. Returns true when the game should run; otherwise `exitCode` says how to
// leave (0 after --help, non-zero after a bad flag) and the message is printed.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, int& exitCode);

}  // namespace reef
