// The game's command-line options. Each flag is one field here and one line in
// AppOptions.cpp; main() only parses and hands them on.
#pragma once

#include <string>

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

    // Headless runs and screenshots draw a fixed number of frames.
    int FramesToRun() const;
};

// Parses argv. Returns true when the game should run; otherwise `exitCode` says how to
// leave (0 after --help, non-zero after a bad flag) and the message is printed.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, int& exitCode);

}  // namespace reef
