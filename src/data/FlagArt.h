// Flags as vector-art entries, so name labels and the matchmaking slots draw a flag like
// any other art: each flag drawing becomes an entry keyed "flag_<code>", centred on its
// origin, FlagArtHeight tall and 1.5 times as wide, with a thin dark rim.
#pragma once

#include <string>
#include <string_view>

#include "data/FlagAssetConfig.h"

namespace reef {

class ArtLibrary;

class FlagArt {
public:
    static constexpr float FlagArtHeight = 0.4f;

    static std::string Key(std::string_view countryCode);  // "flag_US"
    // The art kit's entry JSON for one flag.
    static std::string EntryJson(const FlagSprite& flag);
    // Adds (or replaces) an entry for every flag; returns how many were added.
    static int Register(const FlagAssetConfig& flags, ArtLibrary& library);
};

}  // namespace reef
