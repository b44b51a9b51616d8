// The player's name as the game keeps and shows it (above the fish, in the ranking):
// valid UTF-8 only, no control, direction-override or invisible characters, runs of
// spaces made one, trimmed, and at most kMaxChars characters.
#pragma once

#include <string>
#include <string_view>

namespace reef {

struct PlayerNameText {
    static constexpr int kMaxChars = 14;
    static constexpr const char* kDefault = "Player1";

    // The cleaned text (possibly empty).
    static std::string Clean(std::string_view text, int maxChars = kMaxChars);
    // Clean, or the default name when nothing is left.
    static std::string ForPlay(std::string_view text);
};

}  // namespace reef
