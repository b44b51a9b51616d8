// Stand-in pictures for asset keys the art folder does not draw yet: a plain fish for
// fish and boss pictures, a round head for icons, a blade for blade pictures and a patch
// of sea for oceans, each tinted by its key so items stay told apart. Keys the library
// already has are left alone, so real art always wins.
#pragma once

#include <string>
#include <string_view>

#include "data/FishAssetsConfig.h"

namespace reef {

class ArtLibrary;

class AssetPlaceholderArt {
public:
    // Adds an entry for every picture key of the table that the library lacks; returns
    // how many it added.
    static int Register(const FishAssetsConfig& assets, ArtLibrary& library);

    enum class Kind { Fish, Icon, Blade, Map };
    static std::string EntryJson(std::string_view key, Kind kind);
};

}  // namespace reef
