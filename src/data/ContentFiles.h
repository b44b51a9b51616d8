// Reading the built-in tables: resources named like "configs/fishdataconfig" (the file
// configs/fishdataconfig.json) either from the game's content folder (platform
// Resources, set once at start-up) or from a folder given by a tool or a test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reef {

class ContentFiles {
public:
    // The game's content folder (Resources::Root()).
    static const std::string& Directory();

    // The file a resource lives in inside a folder ("<dir>/configs/x.json").
    static std::string PathOf(std::string_view resource, std::string_view directory);
    // The text of a resource in a folder; none when the file is missing or unreadable,
    // or when the name would leave the folder.
    static std::optional<std::string> ReadText(std::string_view resource, std::string_view directory);
};

}  // namespace reef
