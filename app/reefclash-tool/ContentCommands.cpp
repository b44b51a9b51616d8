#include <CLI/CLI.hpp>

#include "ToolCommands.h"

namespace reef::tool {
void RegisterContentCommands(CLI::App&, int&) {}
}  // namespace reef::tool
