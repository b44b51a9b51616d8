/*
 * Describes how the objects a match spawns are put together and how many of them are pooled.
 * Register ties each template name to a builder, and AppendPools lists pools that refer to the
 * same names, so a name or the number of meat looks changed in one must change in the other.
 * FishTemplates and SkillTemplates add their own share to both. The fish tables come from the
 * GameConfigManager once its delivered tables are loaded, and from the content files otherwise.
 */
#include "match/MatchTemplates.h"

#include <optional>
#include <string>

#include "core/GameFlowTypes.h"
#include "core/Layers.h"
#include "core/pool/PoolManager.h"
#include "data/ContentFiles.h"
#include "data/DataJson.h"
#include "data/GameConfigManager.h"
#include "match/Collectable.h"
#include "match/FishArt.h"
#include "match/FishRenderer.h"
#include "match/FishTemplates.h"
#include "match/MatchArt.h"
#include "match/PlayerController.h"
#include "match/SushiCollect.h"
#include "match/bots/BotController.h"
#include "match/skills/SkillTemplates.h"
#include "platform/art/ArtLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/art/VectorArtRenderer.h"

namespace reef {

namespace {
// Art from the library when it is loaded; headless runs go without.
VectorArtRenderer* AddArt(GameObject& o, const std::string& key, int order) {
    ArtLibrary* library = ArtLibrary::Current();
    // The key is looked up before the component is added, so an object without art carries no
    // empty renderer; BuildSushi passes the null on to spriteRenderer.
    if (!library || !library->Find(key)) return nullptr;
    auto* art = o.AddComponent<VectorArtRenderer>();
    art->SetArt(library->Find(key));
    art->sortingOrder = order;
    return art;
}

void BuildPellet(GameObject& root) {
    root.tag = TagName::Collectable;
    root.layer = Layers::NameToLayer(LayerName::Pickup);
    root.AddComponent<CircleCollider2D>(MatchTemplates::kPelletRadius);
    root.AddComponent<Collectable>();
    AddArt(root, MatchArt::kPelletKey, 5);
}

void BuildSushi(GameObject& root, int look) {
    root.tag = TagName::Collectable;
    root.layer = Layers::NameToLayer(LayerName::Pickup);
    root.AddComponent<CircleCollider2D>(MatchTemplates::kSushiRadius);
    auto* sushi = root.AddComponent<SushiCollect>();
    // Look 2, for example, takes the art "sushi_fishMeat2". Order 6 against the pellet's 5 draws
    // the meat over the pellets.
    sushi->spriteRenderer = AddArt(root, MatchArt::kSushiKeyPrefix + std::to_string(look), 6);
}
}  // namespace

// Builds what the player's fish and the bots have in common; isPlayer decides only the tag, the
// second scan circle and the controller.
void MatchTemplates::BuildFish(GameObject& root, bool isPlayer) {
    root.tag = isPlayer ? TagName::Player : TagName::Bot;
    GameObject* visual = root.CreateChild("FishRenderer");
    GameObject* shield = visual->CreateChild("Shield");
    shield->SetActive(false);
    AddArt(*shield, std::string(FishArt::kShield), FishTemplates::kBladeOrder + 8);
    GameObject* sign = visual->CreateChild("Sign");
    sign->SetActive(false);
    GameObject* arrow = sign->CreateChild("Arrow");
    // Added directly, not through AddArt: the arrow keeps its renderer even without art, which is
    // why art() is checked below.
    auto* arrowArt = arrow->AddComponent<VectorArtRenderer>();
    arrowArt->sortingOrder = FishTemplates::kNameOrder + 2;
    // Without a library the arrow falls back to x = -0.7. With art whose right edge is at 0.5 it
    // is placed at -0.5 - 0.15 = -0.65, which leaves the tip at -0.15.
    if (ArtLibrary* library = ArtLibrary::Current()) arrowArt->SetArt(library->Find(FishArt::kMarkerFish));
    // The arrow's tip sits just inside the marker's origin, so at the view's edge it
    // points out from inside the view.
    arrow->localPosition = Vector3(arrowArt->art() ? -arrowArt->art()->Bounds().xMax() - 0.15f : -0.7f, 0, 0);
    GameObject* turn = visual->CreateChild("Root");
    turn->CreateChild("Renderer");
    visual->AddComponent<FishRenderer>();
    // What bots see: every fish shows "Fish"; the player's also shows "Player", which
    // bots that hunt the player look for first.
    SkillTemplates::BuildChillyEffect(root);
    GameObject* seen = root.CreateChild("ScanFish");
    seen->tag = "Fish";
    seen->layer = Layers::NameToLayer(LayerName::Scan);
    seen->AddComponent<CircleCollider2D>(kScanRadius);
    if (isPlayer) {
        GameObject* player = root.CreateChild("ScanPlayer");
        player->tag = "Player";
        player->layer = Layers::NameToLayer(LayerName::Scan);
        player->AddComponent<CircleCollider2D>(kScanRadius);
        root.AddComponent<PlayerController>();
    } else {
        root.AddComponent<BotController>();
    }
}

void MatchTemplates::ApplyContactRules() {
    for (const char* name : {LayerName::Pickup, LayerName::Scan}) {
        const int layer = Layers::NameToLayer(name);
        // Runs over all the layers, the layer itself included, so pick-ups and scan circles take
        // no part in contacts.
        for (int other = 0; other < PhysicsWorld::kLayerCount; ++other) Physics2D::IgnoreLayerCollision(layer, other);
    }
    for (const char* name : {LayerName::Body, LayerName::Blade}) {
        const int layer = Layers::NameToLayer(name);
        // Only like against like is switched off here: bodies ignore bodies and blades ignore
        // blades, while the pair of blade and body is left alone.
        Physics2D::IgnoreLayerCollision(layer, layer);
    }
}

// Register and AppendPools each ask for the table anew, so one may get it from the file and the
// other from the manager. A missing file gives a default-constructed table.
FishAssetsConfig MatchTemplates::AssetTable() {
    if (GameConfigManager::IsInstanceValid() && GameConfigManager::Instance()->deliveredTablesLoaded())
        return GameConfigManager::Instance()->FishAssetsConfig;
    FishAssetsConfig table;
    if (std::optional<std::string> text =
            ContentFiles::ReadText(GameConfigManager::kFishAssetsResource, ContentFiles::Directory()))
        FromJsonText(*text, table, JsonReadContext{std::string(GameConfigManager::kFishAssetsResource)});
    return table;
}

namespace {
// Chooses its source the same way as AssetTable, but hands back just the clone's asset id, which
// the fish pools need beside the table.
std::string CloneAssetId() {
    if (GameConfigManager::IsInstanceValid() && GameConfigManager::Instance()->deliveredTablesLoaded())
        return GameConfigManager::Instance()->FishDataConfig.CloneSmallBoss.AssetId;
    FishDataConfig table;
    if (std::optional<std::string> text =
            ContentFiles::ReadText(GameConfigManager::kFishDataResource, ContentFiles::Directory()))
        FromJsonText(*text, table, JsonReadContext{std::string(GameConfigManager::kFishDataResource)});
    return table.CloneSmallBoss.AssetId;
}
}  // namespace

void MatchTemplates::Register(TemplateRegistry& templates) {
    templates.Register(std::string(kEnergyTemplate), BuildPellet);
    // The lambda copies look, since the builder can run after the loop variable is gone.
    for (int look = 1; look <= 3; ++look)
        templates.Register(std::string(kFishMeatTemplate) + std::to_string(look),
                           [look](GameObject& root) { BuildSushi(root, look); });
    templates.Register(std::string(kPlayerFishTemplate), [](GameObject& root) { BuildFish(root, true); });
    templates.Register(std::string(kBotFishTemplate), [](GameObject& root) { BuildFish(root, false); });
    FishTemplates::Register(templates, AssetTable());
    SkillTemplates::Register(templates);
}

void MatchTemplates::AppendPools(std::vector<Pool>& pools) {
    Pool energy;
    energy.name = "energy";
    energy.objectToPool = ObjectTemplate{std::string(kEnergyTemplate)};
    energy.poolSize = kEnergyPoolSize;
    pools.push_back(std::move(energy));
    for (int look = 1; look <= 3; ++look) {
        Pool meat;
        meat.name = "fishMeat" + std::to_string(look);
        meat.objectToPool = ObjectTemplate{std::string(kFishMeatTemplate) + std::to_string(look)};
        meat.poolSize = kFishMeatPoolSize;
        pools.push_back(std::move(meat));
    }
    // The player's fish gets no pool here: GamePlayScene::Build instantiates its template
    // directly.
    Pool bots;
    bots.name = "bot";
    bots.objectToPool = ObjectTemplate{std::string(kBotFishTemplate)};
    bots.poolSize = kBotPoolSize;
    pools.push_back(std::move(bots));
    FishTemplates::AppendPools(pools, AssetTable(), CloneAssetId());
    SkillTemplates::AppendPools(pools);
}

}  // namespace reef
