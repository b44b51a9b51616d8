#include <CLI/CLI.hpp>

#include "ToolCommands.h"

namespace reef::tool {
void RegisterSaveDataCommands(CLI::App&, int&) {}
}  // namespace reef::tool
