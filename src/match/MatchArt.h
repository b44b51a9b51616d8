// The match's own art: the arena of every ocean (content/art/arena) and the pick-ups
// (content/art/pickups), loaded into the game's art library beside the shared art.
#pragma once

#include <string>

namespace reef {

class ArtLibrary;

struct MatchArt {
    static constexpr const char* kPelletKey = "pellet_energy";
    static constexpr const char* kSushiKeyPrefix = "sushi_fishMeat";  // + 1, 2 or 3

    // Loads both folders under `artFolder` (the library's default folder when empty);
    // returns the number of entries added.
    static int Load(ArtLibrary& library, const std::string& artFolder = {});
    // Loads into the current library once; nothing without a library.
    static void EnsureLoaded();
};

}  // namespace reef
