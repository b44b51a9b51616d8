#include "match/MatchArt.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "match/FishArt.h"
#include "platform/art/ArtLibrary.h"

namespace reef {

namespace {
int LoadTree(ArtLibrary& library, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_directory(ec)) folders.push_back(e.path());
    std::sort(folders.begin(), folders.end());
    int loaded = 0;
    for (const fs::path& sub : folders) loaded += library.LoadDirectory(sub.string()) + LoadTree(library, sub);
    return loaded;
}
}  // namespace

int MatchArt::Load(ArtLibrary& library, const std::string& artFolder) {
    const std::string root = artFolder.empty() ? ArtLibrary::DefaultFolder() : artFolder;
    return LoadTree(library, root);
}

void MatchArt::EnsureLoaded() {
    ArtLibrary* library = ArtLibrary::Current();
    if (!library) return;
    if (!library->Find(kPelletKey)) Load(*library);
    FishArt::EnsureFallbacks(*library);
}

}  // namespace reef
