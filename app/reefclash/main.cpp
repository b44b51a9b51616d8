// Reefclash: parse the flags, start the platform, show the scene, run.
#include "AppOptions.h"
#include "DemoScene.h"
#include "DesktopShell.h"

int main(int argc, char** argv) {
    reef::AppOptions options;
    int exitCode = 0;
    if (!reef::ParseAppOptions(argc, argv, options, exitCode)) return exitCode;
    reef::DesktopShell shell(options);
    if (!shell.Start()) return 1;
    reef::BuildDemoScene(shell.engine(), &shell.audio(), [&shell] { shell.RequestQuit(); });
    return shell.Run();
}
