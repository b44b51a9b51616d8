#include "match/MatchArt.h"

#include "platform/art/ArtLibrary.h"

namespace reef {

int MatchArt::Load(ArtLibrary& library, const std::string& artFolder) {
    const std::string root = artFolder.empty() ? ArtLibrary::DefaultFolder() : artFolder;
    return library.LoadDirectory(root + "/arena") + library.LoadDirectory(root + "/pickups");
}

void MatchArt::EnsureLoaded() {
    ArtLibrary* library = ArtLibrary::Current();
    if (library && !library->Find(kPelletKey)) Load(*library);
}

}  // namespace reef
