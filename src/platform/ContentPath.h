// Where built-in content lives: $REEF_CONTENT_DIR when set, else the source tree's
// content/ folder (the build bakes its path in), else "content" beside the working folder.
#pragma once

#include <string>

namespace reef {

// The content root, without a trailing slash.
std::string ContentRoot();
// A file under the content root ("art/fish.json" -> ".../content/art/fish.json").
std::string ContentPath(const std::string& relative);

}  // namespace reef
