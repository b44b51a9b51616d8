// Reefclash: parse the flags, start the platform, show the scene, run.
#include "AppOptions.h"
#include "DemoScene.h"
#include "DesktopShell.h"
#include "ui/menus/LoadingDemo.h"

int main(int argc, char** argv) {
    reef::AppOptions options;
    int exitCode = 0;
    if (!reef::ParseAppOptions(argc, argv, options, exitCode)) return exitCode;
    reef::DesktopShell shell(options);
    if (!shell.Start()) return 1;
    // The back key closes the top screen first; with no screen left it quits.
    reef::BuildDemoScene(shell.engine(), &shell.audio(), [&shell] {
        if (!reef::ScreensOwnBackKey()) shell.RequestQuit();
    });
    if (!options.noLoading) reef::ShowLoadingDemo(shell.engine());
    return shell.Run();
}
