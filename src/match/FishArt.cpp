/*
 * Builds the keys for fish parts, blades and crowns, finds the first key of a list that a library
 * holds, and adds built-in vector art for keys the library lacks. That art is JSON text in two
 * tables: a sample fish cut into body, tail and two fins, and shared pieces such as crowns and
 * markers. EnsureFallbacks has to run before a lookup that relies on them, because FindFirst
 * searches the library alone. The key text is the only link between the tables and the lookups.
 */
#include "match/FishArt.h"

#include "platform/art/ArtLibrary.h"

namespace reef {

namespace {

// The sample fish (content/art/fish_sample.json) cut into rig parts, each in its part's
// pivot space: the tail with its root at the origin (drawn towards -x), the pelvic fin
// and the pectoral fin with their roots at the origin, the rest as the body.
constexpr const char* kSampleParts[] = {
    R"({"key":"fish_sample/body","bakeScale":160,"anchors":{"blade":[0.92,-0.22],"head":[0.55,0.2],"crown":[0.1,0.75],"shoulder":[0.42,-0.36],"hip":[-0.78,0.0],"fin":[0.08,-0.12],"fin_back":[-0.04,-0.5],"name":[0.0,1.0]},"shapes":[{"path":"M -0.5 0.52 C -0.42 0.92 -0.02 1.08 0.34 0.58 Z","fill":{"linear":[[0,1.0],"#FFC15E",[0,0.5],"#FF7A33"]},"outline":{"color":"#5A2A1A","width":0.055}},{"path":"M 1.0 0.0 C 1.0 0.55 0.48 0.74 -0.02 0.7 C -0.52 0.66 -0.86 0.32 -0.86 0.0 C -0.86 -0.32 -0.52 -0.62 -0.02 -0.63 C 0.5 -0.64 1.0 -0.5 1.0 0.0 Z","fill":{"linear":[[0,0.7],"#FFB24A",[0,-0.6],"#FF5E3A"]},"outline":{"color":"#5A2A1A","width":0.06}},{"path":"M 0.9 -0.28 C 0.62 -0.56 0.05 -0.64 -0.5 -0.46 C -0.1 -0.34 0.45 -0.28 0.9 -0.28 Z","fill":"#FFE4B8","opacity":0.85},{"path":"M 0.22 0.69 C 0.36 0.32 0.36 -0.28 0.22 -0.62 L 0.40 -0.6 C 0.53 -0.28 0.53 0.3 0.40 0.67 Z","fill":"#FFFFFF","outline":{"color":"#5A2A1A","width":0.04}},{"path":"M -0.44 0.6 C -0.32 0.3 -0.32 -0.26 -0.44 -0.54 L -0.3 -0.58 C -0.18 -0.28 -0.18 0.3 -0.3 0.64 Z","fill":"#FFFFFF","outline":{"color":"#5A2A1A","width":0.04}},{"ellipse":[-0.05,0.42,0.36,0.11],"fill":"#FFFFFF","opacity":0.3},{"circle":[0.64,0.17,0.19],"fill":"#FFFFFF","outline":{"color":"#5A2A1A","width":0.045}},{"circle":[0.69,0.16,0.115],"fill":{"radial":[[0.67,0.19],0.12,"#3A4A7A","#141A33"]}},{"circle":[0.725,0.215,0.042],"fill":"#FFFFFF"},{"circle":[0.655,0.11,0.018],"fill":"#FFFFFF","opacity":0.8},{"ellipse":[0.6,-0.14,0.11,0.055],"fill":"#FF6F91","opacity":0.55},{"path":"M 0.84 -0.1 Q 0.9 -0.2 0.97 -0.08","outline":{"color":"#5A2A1A","width":0.04}}]})",
    R"({"key":"fish_sample/tail","bakeScale":160,"shapes":[{"path":"M -0.72 0.06 C -0.95 0.32 -1.2 0.62 -1.4 0.62 C -1.3 0.3 -1.24 0.12 -1.2 0 C -1.24 -0.12 -1.3 -0.3 -1.4 -0.62 C -1.2 -0.62 -0.95 -0.32 -0.72 -0.06 Z","fill":{"linear":[[-0.7,0],"#FF8A3D",[-1.4,0],"#FFC15E"]},"outline":{"color":"#5A2A1A","width":0.055},"transform":{"translate":[0.78,0]}},{"path":"M -1.33 0.45 C -1.2 0.25 -1.12 0.12 -1.05 0.05","outline":{"color":"#E0662E","width":0.03},"transform":{"translate":[0.78,0]}},{"path":"M -1.33 -0.45 C -1.2 -0.25 -1.12 -0.12 -1.05 -0.05","outline":{"color":"#E0662E","width":0.03},"transform":{"translate":[0.78,0]}}]})",
    R"({"key":"fish_sample/fin_back","bakeScale":160,"shapes":[{"path":"M -0.25 -0.5 C -0.32 -0.82 -0.02 -0.9 0.16 -0.54 Z","fill":"#FF7A33","outline":{"color":"#5A2A1A","width":0.05},"transform":{"translate":[0.04,0.5]}}]})",
    R"({"key":"fish_sample/fin_front","bakeScale":160,"shapes":[{"path":"M 0.08 -0.12 C -0.14 -0.02 -0.36 -0.2 -0.34 -0.38 C -0.12 -0.44 0.06 -0.32 0.08 -0.12 Z","fill":{"linear":[[0,-0.1],"#FFA347",[-0.3,-0.4],"#FF6B2E"]},"outline":{"color":"#5A2A1A","width":0.045},"transform":{"translate":[-0.08,0.12]}}]})",
};

// The shared pieces.
constexpr const char* kShared[] = {
    R"({"key":"fish_shield","bakeScale":96,"shapes":[{"circle":[0,0,1.4],"fill":{"radial":[[0,0],1.4,"#7FD8FF10","#7FD8FF70"]},"outline":{"color":"#D8F6FFCC","width":0.07}},{"ellipse":[-0.55,0.7,0.42,0.2],"fill":"#FFFFFF","opacity":0.45,"transform":{"rotate":35}},{"circle":[0.78,-0.85,0.1],"fill":"#FFFFFF","opacity":0.35}]})",
    R"({"key":"crown_1","bakeScale":192,"shapes":[{"path":"M -0.26 -0.14 L -0.28 0.1 L -0.13 0.0 L 0 0.2 L 0.13 0.0 L 0.28 0.1 L 0.26 -0.14 Z","fill":{"linear":[[0,0.2],"#FFF0A0",[0,-0.14],"#E09A1A"]},"outline":{"color":"#6B3F00","width":0.035}},{"rect":[-0.26,-0.19,0.52,0.09,0.03],"fill":"#F5B82E","outline":{"color":"#6B3F00","width":0.03}},{"circle":[0,0.2,0.045],"fill":"#FF4F6D","outline":{"color":"#6B3F00","width":0.02}},{"circle":[-0.28,0.1,0.035],"fill":"#4FD1F5"},{"circle":[0.28,0.1,0.035],"fill":"#4FD1F5"}]})",
    R"({"key":"crown_2","bakeScale":192,"shapes":[{"path":"M -0.26 -0.14 L -0.28 0.1 L -0.13 0.0 L 0 0.2 L 0.13 0.0 L 0.28 0.1 L 0.26 -0.14 Z","fill":{"linear":[[0,0.2],"#FFFFFF",[0,-0.14],"#9DAAB8"]},"outline":{"color":"#3A4450","width":0.035}},{"rect":[-0.26,-0.19,0.52,0.09,0.03],"fill":"#C9D3DD","outline":{"color":"#3A4450","width":0.03}},{"circle":[0,0.2,0.045],"fill":"#6FA8FF","outline":{"color":"#3A4450","width":0.02}}]})",
    R"({"key":"crown_3","bakeScale":192,"shapes":[{"path":"M -0.26 -0.14 L -0.28 0.1 L -0.13 0.0 L 0 0.2 L 0.13 0.0 L 0.28 0.1 L 0.26 -0.14 Z","fill":{"linear":[[0,0.2],"#FFD0A0",[0,-0.14],"#A8582A"]},"outline":{"color":"#4A2410","width":0.035}},{"rect":[-0.26,-0.19,0.52,0.09,0.03],"fill":"#C87A44","outline":{"color":"#4A2410","width":0.03}},{"circle":[0,0.2,0.045],"fill":"#7BE07B","outline":{"color":"#4A2410","width":0.02}}]})",
    R"({"key":"marker_fish","bakeScale":128,"shapes":[{"path":"M 0.55 0 L -0.45 0.55 L -0.22 0 L -0.45 -0.55 Z","fill":"#FFD84A","outline":{"color":"#5A4200","width":0.05}}]})",
    R"({"key":"marker_boss","bakeScale":128,"shapes":[{"path":"M 0.55 0 L -0.45 0.55 L -0.22 0 L -0.45 -0.55 Z","fill":"#FF4A4A","outline":{"color":"#4A0000","width":0.05}},{"circle":[-0.05,0,0.1],"fill":"#FFFFFF"}]})",
    R"({"key":"bone_fish","bakeScale":128,"shapes":[{"path":"M -0.9 0 L 0.55 0","outline":{"color":"#F4EEDC","width":0.07}},{"path":"M -0.5 0.3 L -0.4 0 L -0.5 -0.3 M -0.2 0.36 L -0.1 0 L -0.2 -0.36 M 0.1 0.36 L 0.2 0 L 0.1 -0.36","outline":{"color":"#F4EEDC","width":0.05}},{"path":"M -0.9 0 L -1.2 0.3 L -1.15 0 L -1.2 -0.3 Z","fill":"#F4EEDC"},{"circle":[0.72,0.02,0.22],"fill":"#F4EEDC","outline":{"color":"#8A8270","width":0.03}},{"circle":[0.78,0.07,0.06],"fill":"#2A2A2A"}]})",
};

}  // namespace

// Rank 1 gives crown_1. The shared table has crowns for ranks 1 to 3; another rank still gets a
// key, but EnsureFallbacks adds nothing for it.
std::string FishArt::CrownKey(int rank) { return "crown_" + std::to_string(rank); }

// Asset koi and part tail give art/fish/koi/tail. The built-in parts are stored under fish_sample/
// instead, so adding them does not make these keys resolve; a lookup that should fall back has to
// list both. The result is never empty, even for an empty asset id, so FindFirst will not skip it.
std::string FishArt::FishPartKey(std::string_view assetId, std::string_view part) {
    std::string key = "art/fish/";
    key += assetId;
    key += '/';
    key += part;
    return key;
}

// Asset koi at level 3 gives art/blade/koi/3. The level is written as it comes, with no padding or
// range check, and the built-in tables hold no blade to fall back on.
std::string FishArt::BladeKey(std::string_view assetId, int level) {
    std::string key = "art/blade/";
    key += assetId;
    key += '/';
    key += std::to_string(level);
    return key;
}

// The order of keys is the order of preference, so specific keys go before general ones. Null
// means no library or no hit, and chosen then keeps its old text, so test the return value and not
// the string. The library owns the entry; the caller must not delete it.
const ArtEntry* FishArt::FindFirst(const ArtLibrary* library, std::initializer_list<std::string_view> keys,
                                   std::string* chosen) {
    if (!library) return nullptr;
    for (std::string_view key : keys) {
        // Lets a caller leave an optional key blank without building a shorter list.
        if (key.empty()) continue;
        if (const ArtEntry* e = library->Find(key)) {
            // Copied into a string because the view may refer to text that does not outlive the
            // call.
            if (chosen) *chosen = std::string(key);
            return e;
        }
    }
    return nullptr;
}

// Returns how many entries this call added, at most eleven: four fish parts and seven shared
// pieces. Repeating it on the same library adds nothing, since the keys are then found.
int FishArt::EnsureFallbacks(ArtLibrary& library) {
    int added = 0;
    auto add = [&](const char* json) {
        std::unique_ptr<ArtEntry> entry = ArtEntry::Parse(json, "fish stand-in art");
        // The key is inside the JSON, so the text is parsed before the library can be asked. Art
        // already held under that key wins, so load the real art first. Text that does not parse
        // is skipped without being counted, and an unused entry is freed on return.
        if (!entry || library.Find(entry->key)) return;
        library.Add(std::move(entry));
        ++added;
    };
    // Each part's translate is the negative of an anchor on the body: the front fin moves by
    // (-0.08, 0.12) and the fin anchor is (0.08, -0.12). A part placed at its anchor therefore
    // lands where it was cut out, so change the two together. The tail pairs with hip in the same
    // way, and the back fin with fin_back.
    for (const char* json : kSampleParts) add(json);
    for (const char* json : kShared) add(json);
    return added;
}

}  // namespace reef
