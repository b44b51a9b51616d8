/*
 * Searches the flag list twice, for the country and then for the fallback, and returns a pointer
 * into FlagSprites that lasts only until that vector changes.
 */
#include "data/FlagAssetConfig.h"

namespace reef {

const FlagSprite* FlagAssetConfig::GetSpriteByCountryCode(std::string_view countryCode,
                                                          std::string_view defaultCountry) const {
    for (const FlagSprite& f : FlagSprites)
        if (f.name == countryCode) return &f;
    for (const FlagSprite& f : FlagSprites)
        if (f.name == defaultCountry) return &f;
    return nullptr;
}

}  // namespace reef
