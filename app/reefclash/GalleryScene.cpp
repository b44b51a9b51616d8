/*
 * Lays out up to fourteen fish in a grid, each in a different pose, next to a menu-style preview
 * of one fish and blade. The fish are real match fish, so art, templates and pools are set up
 * first, in that order, as in a match. Building then goes in two passes: the config tables are
 * turned into a list of poses, and each pose is spawned as a bot fish. State, crown and higher
 * blade levels are applied later by a coroutine, because the fish change state themselves shortly
 * after Init.
 */
#include "GalleryScene.h"

#include <string>
#include <vector>

#include "core/pool/PoolManager.h"
#include "data/AssetPlaceholderArt.h"
#include "data/FlagArt.h"
#include "data/GameConfigManager.h"
#include "match/FishRenderer.h"
#include "match/MatchArt.h"
#include "match/MatchTemplates.h"
#include "match/bots/BotController.h"
#include "platform/art/ArtLibrary.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "ui/preview/FishPreviewStage.h"
#include "ui/preview/FishRenderTexture.h"

namespace reef {

namespace {

// How one fish is shown. Identity, heading and country are used when it is spawned; state, blade
// level and rank wait for the director.
struct Pose {
    std::string fishId;
    bool boss = false;
    float heading = 270;  // the fish convention: 270 right, 90 left, 360 up
    FishState state = FishState::Move;
    int bladeLevel = 1;
    int rank = 0;
    std::string country;
};

// Waits until the fish have taken their first state (they swim off 0.1 s after Init),
// then puts each in the pose it is shown in.
class GalleryDirector : public Component {
public:
    // The fish are not owned and must outlive the wait in IPose. The poses are copies, as the
    // builder's list is gone by then.
    std::vector<std::pair<FishBehavior*, Pose>> fish;

protected:
    void Start() override { StartCoroutine(IPose()); }

private:
    Routine IPose() {
        // Longer than the 0.1 s after which the fish swim off; a state set earlier would be
        // replaced by their own.
        co_await RealSeconds(0.2f);
        for (auto& [f, pose] : fish) {
            if (!f->fishRenderer) continue;
            // Level 1 keeps the blade the fish already has, and a fish without blade data is left
            // as it is.
            if (pose.bladeLevel > 1 && f->Data.BladeData)
                f->fishRenderer->CreateBlade(f->Data.BladeData->AssetId, pose.bladeLevel, false);
            f->SetFishState(pose.state);
            f->SetCrown(pose.rank);
        }
    }
};

}  // namespace

// The config manager must exist with its tables loaded, while a missing art library only skips the
// registrations.
void BuildGalleryScene(Engine& engine) {
    GameConfigManager* config = GameConfigManager::Instance();
    if (ArtLibrary* art = ArtLibrary::Current()) {
        FlagArt::Register(config->FlagAssetsConfig, *art);
        AssetPlaceholderArt::Register(config->FishAssetsConfig, *art);
    }
    MatchArt::EnsureLoaded();
    MatchTemplates::Register(engine.templates());
    GameObject* poolObject = engine.CreateObject("PoolManager");
    auto* pools = poolObject->AddComponent<PoolManager>();
    // The pool list has to be filled before Init is called on it.
    MatchTemplates::AppendPools(pools->pools);
    pools->Init();

    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->localPosition = Vector3(0, 0, -10);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.6f;
    camera->backgroundColor = Color(0.1f, 0.3f, 0.48f, 1);

    const FishDataConfig& tables = config->FishDataConfig;
    std::vector<Pose> poses;
    const FishState states[] = {FishState::Move, FishState::Idle, FishState::Rush_Lvl2, FishState::Move,
                                FishState::Dead};
    const char* countries[] = {"US", "VN", "BR", "DE", "JP", "FR", "", "IN", "GB", "KR"};
    int n = 0;
    // Headings, states, blade levels and countries cycle at different lengths, so neighbours
    // differ. The fifth fish (n = 4) faces 90, is Dead, has blade level 2, no crown and country
    // JP.
    for (const FishData& f : tables.FishDatas) {
        Pose p;
        p.fishId = f.Id;
        p.heading = n % 3 == 1 ? 90 : (n % 3 == 2 ? 300 : 270);
        p.state = states[n % 5];
        p.bladeLevel = 1 + n % 3;
        // Only the first three fish get a crown rank, 1 to 3.
        p.rank = n < 3 ? n + 1 : 0;
        p.country = countries[n % 10];
        poses.push_back(p);
        if (++n == 12) break;
    }
    for (const FishData& f : tables.BossDatas) {
        Pose p;
        p.fishId = f.Id;
        p.boss = true;
        p.heading = 90;
        poses.push_back(p);
        // Counts fish and bosses together: after twelve fish, two bosses fit. The layout below
        // expects the first boss at index 12.
        if (poses.size() == 14) break;
    }

    GameObject* root = engine.CreateObject("Gallery");
    auto* director = root->AddComponent<GalleryDirector>();
    const int columns = 5;
    for (size_t i = 0; i < poses.size(); ++i) {
        const Pose& pose = poses[i];
        GameObject* o = engine.Instantiate(std::string(MatchTemplates::kBotFishTemplate), root);
        if (!o) continue;
        auto* fish = o->GetComponent<BotController>();
        FishBase base;
        base.Id = static_cast<int>(i) + 1;
        base.Name = pose.boss ? "Boss " + pose.fishId : pose.fishId;
        base.FishData = pose.boss ? tables.GetBossById(pose.fishId) : tables.GetFishById(pose.fishId);
        base.BladeData = tables.GetBladeById(pose.fishId);
        base.IsBoss = pose.boss;
        base.CountryCode = pose.country;
        // Fish in rows of five; the bigger bosses spread over the last row.
        const size_t bossIndex = i >= 12 ? i - 12 : 0;
        // Index 7 is column 2 of row 1, so it lands at x 0, y -0.1; i / columns must stay an
        // integer division. The bosses stand at x -1.2 and 3.2, right of the two fish in the third
        // row.
        float x = pose.boss ? -1.2f + 4.4f * static_cast<float>(bossIndex) : -7.6f + 3.8f * static_cast<float>(i % columns);
        float y = pose.boss ? -3.8f : 3.4f - 3.5f * static_cast<float>(i / columns);
        fish->Init(base, {x, y});
        if (pose.boss) fish->AddScale(0.5f);
        fish->Move({1, 0}, pose.heading);
        if (fish->fishRenderer && fish->fishRenderer->Root) fish->fishRenderer->Root->localEulerAngles.z = pose.heading;
        director->fish.emplace_back(fish, pose);
    }

    // The menus' preview of a fish and blade, drawn into a texture that an image shows.
    ui::UiSystem::Of(engine);
    GameObject* uiRoot = engine.CreateObject("GalleryUI");
    ui::Canvas& canvas = ui::CreateCanvas(*uiRoot, "Canvas", 10, {1920, 1080});
    ui::Image& frame = ui::CreateImage(canvas.gameObject(), "PreviewFrame", Color(0.02f, 0.1f, 0.2f, 0.75f), {330, 330});
    // Anchor and pivot share the bottom right corner, so the offset of -20, 20 is the gap to the
    // canvas edges.
    ui::RectOf(frame.gameObject()).SetAnchor({1, 0});
    ui::RectOf(frame.gameObject()).pivot = {1, 0};
    ui::RectOf(frame.gameObject()).anchoredPosition = {-20, 20};
    frame.cornerRadius = 24;
    // The picture is 20 smaller than its frame each way, so a rim of the frame stays visible.
    FishPreviewStage& stage = FishPreviewStage::Create(*root, "PreviewStage", &frame.gameObject(), {310, 310});
    stage.preview->Init("Iron", "trident");
}

}  // namespace reef
