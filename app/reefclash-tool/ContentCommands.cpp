// reefclash-tool content check [DIR]: reads every built-in table of a content folder
// (the game's own by default) and reports each broken limit with its place.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "ToolCommands.h"
#include "data/ContentFiles.h"
#include "data/ContentValidator.h"
#include "platform/core/Log.h"

namespace reef::tool {

void RegisterContentCommands(CLI::App& app, int& exitCode) {
    CLI::App* content = app.add_subcommand("content", "Built-in content");
    content->require_subcommand(1);
    CLI::App* check = content->add_subcommand("check", "Check a content folder against the game's limits");
    auto directory = std::make_shared<std::string>(ContentFiles::Directory());
    check->add_option("DIR", *directory, "content folder")->capture_default_str();
    check->callback([directory, &exitCode] {
        Log::SetConsole(false);
        std::vector<std::string> problems = ContentValidator::Check(*directory);
        for (const std::string& p : problems) std::cout << "FAIL " << p << "\n";
        if (problems.empty()) {
            std::cout << "content check: " << *directory << " passes every check\n";
        } else {
            std::cout << "content check: " << problems.size() << " problem" << (problems.size() == 1 ? "" : "s")
                      << " in " << *directory << "\n";
            exitCode = 1;
        }
    });
}

}  // namespace reef::tool
