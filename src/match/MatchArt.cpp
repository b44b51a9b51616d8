#include "match/MatchArt.h"

#include "match/FishArt.h"
#include "platform/art/ArtLibrary.h"

namespace reef {


int MatchArt::Load(ArtLibrary& library, const std::string& artFolder) {
    const std::string root = artFolder.empty() ? ArtLibrary::DefaultFolder() : artFolder;
    return library.LoadDirectory(root);  // the folder and every subfolder
}

void MatchArt::EnsureLoaded() {
    ArtLibrary* library = ArtLibrary::Current();
    if (!library) return;
    if (!library->Find(kPelletKey)) Load(*library);
    FishArt::EnsureFallbacks(*library);
}

}  // namespace reef
