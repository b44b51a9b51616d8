// The match's own art: the arena of every ocean (content/art/arena), the pick-ups
// (content/art/pickups) and whatever else the art folder keeps in folders of its own
// (the fish and blade art), loaded into the game's art library beside the shared art;
// then the stand-ins of the fish visuals for any of their keys still missing (FishArt).
#pragma once

#include <string>

namespace reef {

class ArtLibrary;

struct MatchArt {
    static constexpr const char* kPelletKey = "pellet_energy";
    static constexpr const char* kSushiKeyPrefix = "sushi_fishMeat";  // + 1, 2 or 3

    // Loads `artFolder` (the library's default folder when empty) with every folder below
    // it, in path order; returns the number of entries added.
    static int Load(ArtLibrary& library, const std::string& artFolder = {});
    // Loads into the current library once; nothing without a library.
    static void EnsureLoaded();
};

}  // namespace reef
