#include "AppOptions.h"

#include <CLI/CLI.hpp>

namespace reef {

int AppOptions::FramesToRun() const {
    if (frames >= 0) return frames;
    if (!screenshot.empty()) return 60;
    return headless ? 600 : -1;
}

bool ParseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App app{"Reefclash: a casual arena fish game"};
    app.add_flag("--headless", o.headless, "Run without window or sound device at a fixed frame time");
    app.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG file")->type_name("FILE.png");
    app.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--width", o.width, "Window width")->check(CLI::Range(320, 7680));
    app.add_option("--height", o.height, "Window height")->check(CLI::Range(240, 4320));
    app.add_option("--render-driver", o.renderDriver, "SDL render driver (software, opengl, opengles2, ...)");
    app.add_flag("--no-vsync", o.noVsync, "Do not wait for the display's refresh");
    app.add_flag("--no-loading", o.noLoading, "Start on the sample scene without the loading screen");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = app.exit(e);
        return false;
    }
    exitCode = 0;
    return true;
}

}  // namespace reef
