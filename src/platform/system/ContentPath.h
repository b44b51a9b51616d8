// Where built-in content lives, for loaders that read whole folders or files (art,
// sounds): always the root the text resources use (Resources::Root()), so tables, art
// and sounds never come from two places.
#pragma once

#include <string>

namespace reef {

// The content root, without a trailing slash.
std::string ContentRoot();
// A file under the content root ("art/fish.json" -> ".../content/art/fish.json").
std::string ContentPath(const std::string& relative);

}  // namespace reef
