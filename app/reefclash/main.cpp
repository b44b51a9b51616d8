// Reefclash: parse the flags, start the platform, start the game (or the renderer's
// sample scene with --demo), run.
#include "AppOptions.h"
#include "HostOptions.h"
#include "DemoScene.h"
#include "DesktopShell.h"
#include "GalleryScene.h"
#include "host/GameHost.h"
#include "ui/menus/LoadingDemo.h"

namespace {

int RunDemo(reef::DesktopShell& shell, const reef::AppOptions& options) {
    // The back key closes the top screen first; with no screen left it quits.
    reef::BuildDemoScene(shell.engine(), &shell.audio(), [&shell] {
        if (!reef::ScreensOwnBackKey()) shell.RequestQuit();
    });
    if (!options.noLoading) reef::ShowLoadingDemo(shell.engine());
    return shell.Run();
}

int RunGame(reef::DesktopShell& shell, const reef::AppOptions& options) {
    reef::GameHostOptions host = reef::HostOptionsOf(options);
    host.dataDir = options.dataDir;
    reef::GameHost game(shell.engine(), host);
    if (!game.Start()) return 1;
    shell.QuitWhen([&game] { return game.finished() || game.stalled(); });
    int code = shell.Run();
    game.Stop();
    return game.stalled() ? 1 : code;
}

}  // namespace

int main(int argc, char** argv) {
    reef::AppOptions options;
    int exitCode = 0;
    if (!reef::ParseAppOptions(argc, argv, options, exitCode)) return exitCode;
    reef::DesktopShell shell(options);
    if (!shell.Start()) return 1;
    if (options.gallery) {
        reef::BuildGalleryScene(shell.engine());
        return shell.Run();
    }
    return options.demo || options.noLoading ? RunDemo(shell, options) : RunGame(shell, options);
}
