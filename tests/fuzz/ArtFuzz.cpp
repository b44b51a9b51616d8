// content/art/*.json: a vector-art file (one entry or {"entries": [...]}) as the art
// library loads it, then what drawing needs of each entry: bounds, anchors, the mesh
// and the baked picture.
#include "FuzzSupport.h"
#include "platform/art/ArtLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    ArtLibrary library;
    int loaded = library.LoadText(std::string(fuzz::Text(data, size)), "fuzz.json");
    FUZZ_CHECK(loaded >= 0 && static_cast<size_t>(loaded) >= library.size());
    int baked = 0;
    for (const std::string& key : library.Keys()) {
        const ArtEntry* entry = library.Find(key);
        FUZZ_CHECK(entry != nullptr && entry->key == key);
        (void)entry->Bounds();
        (void)entry->Anchor("blade");
        (void)entry->mesh();
        if (baked++ < 4) {  // baking is the slow part; a few entries are enough
            const PixelImage& image = entry->baked();
            (void)image;
            (void)entry->BakedBounds();
        }
    }
    return 0;
}
