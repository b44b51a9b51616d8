// Where built-in content lives, for loaders that read whole folders or files (art,
// sounds): $REEF_CONTENT_DIR when set, else the root the text resources use
// (Resources::Root(), the source tree's content/ folder unless the app moved it), else
// "content" beside the working folder.
#pragma once

#include <string>

namespace reef {

// The content root, without a trailing slash.
std::string ContentRoot();
// A file under the content root ("art/fish.json" -> ".../content/art/fish.json").
std::string ContentPath(const std::string& relative);

}  // namespace reef
