// Command families of reefclash-tool. Each sets exitCode when its command fails.
#pragma once

namespace CLI {
class App;
}

namespace reef::tool {
void RegisterContentCommands(CLI::App& app, int& exitCode);   // content check
void RegisterSaveDataCommands(CLI::App& app, int& exitCode);  // prefs, user, cipher, md5
void RegisterArtCommands(CLI::App& app, int& exitCode);       // art sheet
void RegisterAnalyticsCommands(CLI::App& app, int& exitCode); // analytics tail, stats
}  // namespace reef::tool
