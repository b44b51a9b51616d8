#include "match/MatchTemplates.h"

#include <string>

#include "core/GameFlowTypes.h"
#include "core/pool/PoolManager.h"
#include "match/Collectable.h"
#include "match/ColliderRelay.h"
#include "match/FishRenderer.h"
#include "match/MatchArt.h"
#include "match/PlayerController.h"
#include "match/SushiCollect.h"
#include "match/bots/BotController.h"
#include "platform/art/ArtLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/art/VectorArtRenderer.h"

namespace reef {

namespace {
// Art from the library when it is loaded; headless runs go without.
VectorArtRenderer* AddArt(GameObject& o, const std::string& key, int order) {
    ArtLibrary* library = ArtLibrary::Current();
    if (!library || !library->Find(key)) return nullptr;
    auto* art = o.AddComponent<VectorArtRenderer>();
    art->SetArt(library->Find(key));
    art->sortingOrder = order;
    return art;
}

void BuildPellet(GameObject& root) {
    root.tag = TagName::Collectable;
    root.AddComponent<CircleCollider2D>(MatchTemplates::kPelletRadius);
    root.AddComponent<Collectable>();
    AddArt(root, MatchArt::kPelletKey, 5);
}

void BuildSushi(GameObject& root, int look) {
    root.tag = TagName::Collectable;
    root.AddComponent<CircleCollider2D>(MatchTemplates::kSushiRadius);
    auto* sushi = root.AddComponent<SushiCollect>();
    sushi->spriteRenderer = AddArt(root, MatchArt::kSushiKeyPrefix + std::to_string(look), 6);
}
}  // namespace

void MatchTemplates::BuildFish(GameObject& root, bool isPlayer) {
    root.tag = isPlayer ? TagName::Player : TagName::Bot;
    GameObject* visual = root.CreateChild("FishRenderer");
    GameObject* shield = visual->CreateChild("Shield");
    shield->SetActive(false);
    AddArt(*shield, "fish_shield", 30);
    GameObject* turn = visual->CreateChild("Root");
    GameObject* mirror = turn->CreateChild("Renderer");
    GameObject* body = mirror->CreateChild("Body");
    body->tag = TagName::FishBody;
    body->localEulerAngles.z = 90;  // the art faces +x; a heading of 360 (up) is the fish's nose
    body->AddComponent<CircleCollider2D>(kBodyRadius);
    body->AddComponent<ColliderRelay>();
    // The body's named points (in its own space, +x the nose): the head sits on top and
    // a little back, the front shoulder ahead of it (a killer nearer the head came from
    // behind).
    body->CreateChild("HeadPosition")->localPosition = Vector3(-0.1f, 0.35f, 0);
    body->CreateChild("FrontShoulderPosition")->localPosition = Vector3(0.3f, 0, 0);
    // Stand-in looks until the fish bodies of every species are drawn.
    AddArt(*body, "fish_sample", 20);
    GameObject* blade = mirror->CreateChild("Blade");
    blade->localPosition = Vector3(0, 1.0f, 0);
    blade->localEulerAngles.z = 90;  // the blade art lies along +x too: point it where the fish swims
    blade->AddComponent<CircleCollider2D>(kBladeRadius);
    blade->AddComponent<ColliderRelay>();
    AddArt(*blade, "blade_sample", 21);
    visual->AddComponent<FishRenderer>();
    // What bots see: every fish shows "Fish"; the player's also shows "Player", which
    // bots that hunt the player look for first.
    GameObject* seen = root.CreateChild("ScanFish");
    seen->tag = "Fish";
    seen->AddComponent<CircleCollider2D>(kScanRadius);
    if (isPlayer) {
        GameObject* player = root.CreateChild("ScanPlayer");
        player->tag = "Player";
        player->AddComponent<CircleCollider2D>(kScanRadius);
        root.AddComponent<PlayerController>();
    } else {
        root.AddComponent<BotController>();
    }
}

void MatchTemplates::Register(TemplateRegistry& templates) {
    templates.Register(std::string(kEnergyTemplate), BuildPellet);
    for (int look = 1; look <= 3; ++look)
        templates.Register(std::string(kFishMeatTemplate) + std::to_string(look),
                           [look](GameObject& root) { BuildSushi(root, look); });
    templates.Register(std::string(kPlayerFishTemplate), [](GameObject& root) { BuildFish(root, true); });
    templates.Register(std::string(kBotFishTemplate), [](GameObject& root) { BuildFish(root, false); });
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
    Pool bots;
    bots.name = "bot";
    bots.objectToPool = ObjectTemplate{std::string(kBotFishTemplate)};
    bots.poolSize = kBotPoolSize;
    pools.push_back(std::move(bots));
}

}  // namespace reef
