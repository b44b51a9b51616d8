// reefclash-tool: content checks, art contact sheets and save-data support for the people
// who look after players. Each command family registers itself from its own file.
#include <CLI/CLI.hpp>

#include "ToolCommands.h"

int main(int argc, char** argv) {
    CLI::App app{"Reefclash content and save-data tool"};
    app.require_subcommand(1);
    int exitCode = 0;
    reef::tool::RegisterContentCommands(app, exitCode);
    reef::tool::RegisterSaveDataCommands(app, exitCode);
    reef::tool::RegisterArtCommands(app, exitCode);
    reef::tool::RegisterAnalyticsCommands(app, exitCode);
    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
