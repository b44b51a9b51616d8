/*
 * Loads the real vector art from the source content directory and checks that arenas and pick-ups
 * built from templates carry it. The fixture makes its library the current one, fills it, and
 * registers the templates after that, so objects made in the tests find their art. One test walks
 * the arenas named in the game configuration, one compares the water colours of the layouts, and
 * one looks at pellets and sushi pieces.
 */
#include <set>

#include "MatchTestSupport.h"
#include "match/ArenaTemplates.h"
#include "match/EnvirElement.h"
#include "match/EnvirMoving.h"
#include "match/EnvirParallax.h"
#include "match/MatchArt.h"
#include "match/SushiCollect.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"

namespace reef::test {
namespace {

class ArenaArtTest : public MatchTest {
protected:
    ArenaArtTest() {
        // The library must be current and loaded before the templates are registered again below;
        // the base fixture registered them without any art.
        ArtLibrary::SetCurrent(&library);
        loaded = MatchArt::Load(library, std::string(REEF_SOURCE_CONTENT_DIR) + "/art");
        ArenaTemplates::Register(engine.templates());
        MatchTemplates::Register(engine.templates());  // again, now with the art loaded
    }
    // The library is a member and dies with the fixture, so the global pointer to it is dropped
    // first.
    ~ArenaArtTest() override { ArtLibrary::SetCurrent(nullptr); }
    ArtLibrary library;
    int loaded = 0;
};

TEST_F(ArenaArtTest, EveryOceanOfTheContentHasAnArenaThatExtendsBeyondTheView) {
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(GameConfigManager::Instance()->FishAssetsConfig.MapAssets.empty());
    for (const MapAsset& asset : GameConfigManager::Instance()->FishAssetsConfig.MapAssets) {
        SCOPED_TRACE(asset.Id);
        GameObject* env = engine.Instantiate(asset.EnvTemplate.name);
        ASSERT_NE(env, nullptr);
        auto* manager = env->GetComponent<EnvironmentManager>();
        ASSERT_NE(manager, nullptr);
        // The match camera shows 8 units up and down at 16:9: the arena must reach past
        // it in both axes so that spawn points outside the view exist.
        EXPECT_GT(manager->MaxXBound() - manager->MinXBound(), 2 * 8 * 16.0f / 9.0f + 2);
        // In numbers: the width must exceed 16 * 16 / 9 + 2, about 30.4 units, and the height 16 +
        // 2 = 18.
        EXPECT_GT(manager->MaxYBound() - manager->MinYBound(), 2 * 8 + 2);
        ASSERT_NE(manager->Foreground1, nullptr);
        ASSERT_NE(manager->Foreground2, nullptr);
        EXPECT_GE(manager->Foreground1->Elements.size(), 3u);
        EXPECT_NE(env->GetComponentInChildren<EnvirElement>(), nullptr);
        std::vector<EnvirMoving*> decorations;
        env->GetComponentsInChildren(decorations);
        EXPECT_GE(decorations.size(), 2u);
        // Water, floor, foreground and decoration art is all there.
        std::vector<VectorArtRenderer*> art;
        env->GetComponentsInChildren(art);
        std::set<std::string> keys;
        // Keys are the asset's Id followed by the part, so the Id in the configuration has to
        // match the prefix used in the art files. A renderer without art would break this line.
        for (VectorArtRenderer* r : art) keys.insert(r->art()->key);
        for (const char* part : {"_water", "_floor", "_fg1", "_fg2", "_deco1", "_deco2"})
            EXPECT_TRUE(keys.count(asset.Id + part)) << part;
        // Removes the arena before the next one is made, so two environments never stand side by
        // side.
        engine.DestroyImmediate(env);
    }
}

TEST_F(ArenaArtTest, EachOceanLooksDifferent) {
    std::set<std::pair<float, float>> waterTops;
    for (const ArenaLayout& layout : ArenaTemplates::Layouts()) {
        const ArtEntry* water = library.Find(std::string(layout.ocean) + "_water");
        ASSERT_NE(water, nullptr) << layout.ocean;
        ASSERT_FALSE(water->shapes.empty());
        const Mesh& mesh = water->mesh();
        // max_element on an empty range returns its end, which must not be dereferenced, so an
        // empty mesh has to stop the test here.
        ASSERT_FALSE(mesh.vertices.empty());
        // The depth gradient: the top of the water is lighter than the bottom.
        const auto& top = *std::max_element(mesh.vertices.begin(), mesh.vertices.end(),
                                            [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
        const auto& bottom = *std::min_element(mesh.vertices.begin(), mesh.vertices.end(),
                                               [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
        // Brightness is the plain sum of red, green and blue: (10, 20, 30) gives 60. Alpha plays
        // no part.
        auto light = [](const auto& v) { return static_cast<int>(v.color.r) + v.color.g + v.color.b; };
        EXPECT_GT(light(top), light(bottom)) << layout.ocean;
        // Only red and blue of the top vertex go into the set. Two oceans whose tops differ in
        // green alone would count as one and fail the size check below.
        waterTops.insert({static_cast<float>(top.color.r), static_cast<float>(top.color.b)});
    }
    EXPECT_EQ(waterTops.size(), ArenaTemplates::Layouts().size());
}

TEST_F(ArenaArtTest, PickUpsCarryTheirLooks) {
    EXPECT_GT(loaded, 0);
    // Without a look argument the helper makes a pellet; looks 1 to 3 make the sushi pieces.
    GameObject* pellet = MakePickup({0, 0});
    ASSERT_NE(pellet->GetComponent<VectorArtRenderer>(), nullptr);
    EXPECT_EQ(pellet->GetComponent<VectorArtRenderer>()->art()->key, MatchArt::kPelletKey);
    std::set<std::string> looks;
    for (int look = 1; look <= 3; ++look) {
        GameObject* piece = MakePickup({0, 0}, look);
        auto* sushi = piece->GetComponent<SushiCollect>();
        ASSERT_NE(sushi->spriteRenderer, nullptr);
        // The cast is unchecked and relies on the piece's sprite being a VectorArtRenderer, as it
        // is when the template is built with art loaded.
        looks.insert(static_cast<VectorArtRenderer*>(sushi->spriteRenderer)->art()->key);
    }
    // Three different keys: no two looks share a drawing.
    EXPECT_EQ(looks.size(), 3u);
}

}  // namespace
}  // namespace reef::test
