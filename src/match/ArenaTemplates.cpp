/*
 * Registers one environment template per row of the layout table, each built by the same code from
 * that row's numbers. Build places the edge markers first, then water, floor, decorations and the
 * two foreground layers, and hands the markers and foregrounds to the EnvironmentManager on the
 * root. Pictures are looked up by keys that start with the ocean's name, so a new ocean needs a
 * table row and art under matching keys.
 */
#include "match/ArenaTemplates.h"

#include <string>

#include "match/EnvirElement.h"
#include "match/EnvirMoving.h"
#include "match/EnvirParallax.h"
#include "match/EnvironmentManager.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/art/VectorArtRenderer.h"

namespace reef {

namespace {

constexpr ArenaLayout kLayouts[] = {
    {"atlantic", {32, 20}, 1.0f, 16, 24, {1, 0}, 0.6f},
    {"pacific", {36, 22}, 1.0f, 18, 26, {-1, 0.15f}, 0.45f},
    {"arctic", {30, 19}, 1.5f, 15, 22, {0.3f, -1}, 0.35f},
    {"coral", {31, 21}, 1.0f, 14, 20, {0.8f, 0.4f}, 0.8f},
};

// Sorting orders: water at the back, the arena's fish and pick-ups in 5..40,
// foreground in front.
constexpr int kWaterOrder = -100, kFloorOrder = -90, kDecoOrder = -80, kFg2Order = 60, kFg1Order = 70;

// With no current library or no entry for the key, the object stays in place without a renderer,
// so the layout is built the same with or without art.
void AddArt(GameObject& o, const std::string& key, int order) {
    ArtLibrary* library = ArtLibrary::Current();
    const ArtEntry* entry = library ? library->Find(key) : nullptr;
    if (!entry) return;
    auto* art = o.AddComponent<VectorArtRenderer>();
    art->SetArt(entry);
    art->sortingOrder = order;
}

GameObject* Child(GameObject& parent, const char* name, Vector2 at, float z = 0) {
    GameObject* o = parent.CreateChild(name);
    o->localPosition = Vector3(at.x, at.y, z);
    return o;
}

// A row of tiles wide enough to cover the arena and one view to each side.
std::vector<GameObject*> TileRow(GameObject& parent, const std::string& key, float tile, float halfWidth, float y,
                                 int order) {
    std::vector<GameObject*> tiles;
    // The division rounds down and 3 is added, so the row always reaches past both edges. Atlantic
    // floor: 64 / 16 = 4, plus 3 gives 7 tiles, centred from x = -48 to 48 and covering -56 to 56.
    int count = static_cast<int>(2 * halfWidth / tile) + 3;
    float start = -tile * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        GameObject* t = Child(parent, "tile", {start + tile * static_cast<float>(i), y});
        AddArt(*t, key, order);
        tiles.push_back(t);
    }
    return tiles;
}

void Build(GameObject& root, const ArenaLayout& layout) {
    const std::string ocean(layout.ocean);
    auto* env = root.AddComponent<EnvironmentManager>();
    env->Left = Child(root, "Left", {-layout.halfSize.x, 0});
    env->Right = Child(root, "Right", {layout.halfSize.x, 0});
    env->Top = Child(root, "Top", {0, layout.halfSize.y});
    env->Bottom = Child(root, "Bottom", {0, -layout.halfSize.y});
    env->PaddingLeft = env->PaddingRight = env->PaddingTop = env->PaddingBottom = layout.padding;

    GameObject* water = Child(root, "Water", {0, 0}, 10);
    AddArt(*water, ocean + "_water", kWaterOrder);

    GameObject* floor = Child(root, "Floor", {0, 0}, 9);
    auto* floorRow = floor->AddComponent<EnvirElement>();
    // Must equal the tile length passed to TileRow, which is the spacing between neighbouring
    // elements.
    floorRow->ElementLength = layout.floorTile;
    floorRow->Elements = TileRow(*floor, ocean + "_floor", layout.floorTile, layout.halfSize.x,
                                 -layout.halfSize.y + 1.5f, kFloorOrder);

    GameObject* decorations = Child(root, "Decorations", {0, 0}, 8);
    // Fractions of halfSize, so the decorations spread with the arena: in the atlantic the first
    // one lands at (-19.2, 9).
    const Vector2 spots[] = {{-0.6f, 0.45f}, {0.1f, -0.2f}, {0.55f, 0.3f}, {-0.25f, -0.6f}};
    int index = 0;
    for (Vector2 spot : spots) {
        GameObject* d = Child(*decorations, "deco", {spot.x * layout.halfSize.x, spot.y * layout.halfSize.y});
        auto* moving = d->AddComponent<EnvirMoving>();
        moving->Size = {3, 3};
        moving->Direction = layout.decoDirection;
        // Each decoration is a quarter of the base speed faster than the one before, so they drift
        // apart: 0.6, 0.75, 0.9 and 1.05 in the atlantic.
        moving->Speed = layout.decoSpeed * (1.0f + 0.25f * static_cast<float>(index));
        AddArt(*d, ocean + (index % 2 == 0 ? "_deco1" : "_deco2"), kDecoOrder);
        // Called after AddArt, when the renderer, if the art was found, is already on the object.
        moving->SetSizeFromSprite();
        ++index;
    }

    auto foreground = [&](const char* name, const std::string& key, float y, int order) {
        GameObject* layer = Child(root, name, {0, y}, -1);
        auto* parallax = layer->AddComponent<EnvirParallax>();
        parallax->ElementLength = layout.foregroundTile;
        // The tiles sit at y = 0 because the layer object itself carries the height, unlike the
        // floor, whose tiles carry it.
        parallax->Elements = TileRow(*layer, key, layout.foregroundTile, layout.halfSize.x, 0, order);
        return parallax;
    };
    env->Foreground1 = foreground("Foreground1", ocean + "_fg1", -layout.halfSize.y + 0.5f, kFg1Order);
    env->Foreground2 = foreground("Foreground2", ocean + "_fg2", layout.halfSize.y - 0.5f, kFg2Order);
}

}  // namespace

std::span<const ArenaLayout> ArenaTemplates::Layouts() { return kLayouts; }

void ArenaTemplates::Register(TemplateRegistry& templates) {
    // Capturing the row by reference is sound because kLayouts has static storage and outlives the
    // registered builders; a local table would leave them dangling.
    for (const ArenaLayout& layout : kLayouts)
        templates.Register(std::string(layout.ocean) + "Environment", [&layout](GameObject& root) { Build(root, layout); });
}

}  // namespace reef
