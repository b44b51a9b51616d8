/*
 * Holds the builders that turn an empty object into a fish body, blade, head, name label, floating
 * points or fish bone, and lists the pools for the bodies, heads, blades and labels. Register and
 * AppendPools walk the same asset tables and get template names through PoolTemplate, which is
 * what ties a pool to its builder. A body is the most involved: rig, mount points, effects, and
 * animator states that play the rig's animations and show the wave effects. The builders also fill
 * the pointers that FishBody, Blade and FishName work with.
 */
#include "match/FishTemplates.h"

#include <algorithm>
#include <memory>

#include "core/GameFlowTypes.h"
#include "core/Layers.h"
#include "core/pool/Pool.h"
#include "data/FishAssetsConfig.h"
#include "match/Blade.h"
#include "match/FishArt.h"
#include "match/FishBody.h"
#include "match/FishBone.h"
#include "match/FishName.h"
#include "match/FishRig.h"
#include "match/GradientColor.h"
#include "match/MatchTemplates.h"
#include "match/MeshQuad.h"
#include "match/ParticleSystemResetPerEnable.h"
#include "match/PointFloating.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BoneFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SpineAnimation.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Particles.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/text/LabelRenderer.h"

namespace reef {

namespace {

// An animator-state behaviour that shows a child of the animator's object while its
// state lasts (the swim waves while moving, the speed lines while rushing).
class ShowChildInState : public StateMachineBehaviour {
public:
    explicit ShowChildInState(std::string child) : child_(std::move(child)) {}
    void OnStateEnter(Animator& animator, const AnimatorState&) override { Show(animator, true); }
    void OnStateExit(Animator& animator, const AnimatorState&) override { Show(animator, false); }

private:
    // The child is looked up by name at each change, so no pointer is held, and a missing child is
    // simply skipped.
    void Show(Animator& animator, bool shown) {
        if (GameObject* c = animator.gameObject().Find(child_)) c->SetActive(shown);
    }
    std::string child_;
};

// One rig per body asset, shared by every copy, made again if the art library changes.
struct RigCache {
    // Refresh replaces this pointer rather than changing the data behind it, so a rig already
    // handed to a body stays as it was.
    std::shared_ptr<const SkeletonData> data;
    FishRigLayout layout;
    const ArtLibrary* library = nullptr;
    // Needed because the library may be null: on the first call with no library the two pointers
    // would already be equal, and the rig would never be built.
    bool made = false;

    void Refresh(const std::string& assetId) {
        const ArtLibrary* now = ArtLibrary::Current();
        if (!made || library != now) {
            data = FishRig::Build(assetId, now, &layout);
            library = now;
            made = true;
        }
    }
};

ParticleSystem* AddParticles(GameObject& o, const ParticleSettings& s, int order) {
    auto* p = o.AddComponent<ParticleSystem>();
    p->SetSettings(s);
    p->sortingOrder = order;
    return p;
}

// FNV-1a over the asset id, with the salt mixed into the start value. The same asset and effect
// get the same seed on each run, while the different salts keep the effects of one fish from
// sharing a seed. The cast to uint8_t keeps the result the same whether char is signed or not, and
// a hash of 0 becomes 1.
uint32_t SeedOf(const std::string& key, uint32_t salt) {
    uint32_t h = 2166136261u ^ salt;
    for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h ? h : 1u;
}

// The trail starts out active; the two waves and the slash start hidden. The wave names matter:
// the animator states in BuildBodyWith find these children by them.
void BuildEffects(GameObject& body, FishBody& fish, const std::string& assetId) {
    // In the body's space: +y is where the fish swims.
    GameObject* trail = body.CreateChild("EffectTrail");
    trail->localPosition = Vector3(0, -1.15f, 0);
    {
        ParticleSettings s;
        // The cap leaves room for the rate: 7 a second living at most 1.4 s makes about 10 at
        // once. The same sum gives about 6 of 10 for the slow wave and 13 of 16 for the fast one.
        // Raise the cap along with rate or lifetime.
        s.maxParticles = 14;
        s.rateOverTime = 7;
        s.lifetimeMin = 0.9f, s.lifetimeMax = 1.4f;
        s.speedMin = 0.1f, s.speedMax = 0.35f;
        // 270 degrees is -y, straight behind a fish that swims along +y.
        s.direction = 270, s.spread = 50;
        s.emitRadius = 0.12f;
        s.sizeStart = 0.1f, s.sizeEnd = 0.22f, s.sizeJitter = 0.3f;
        s.colorStart = Color(0.85f, 0.97f, 1, 0.6f);
        s.colorEnd = Color(0.85f, 0.97f, 1, 0);
        s.fadeIn = 0.15f;
        s.gravity = {0, 0.45f};
        s.shape = ParticleShape::Ring;
        s.seed = SeedOf(assetId, 1);
        AddParticles(*trail, s, FishTemplates::kEffectOrder);
    }
    // Shown again after a death or a trip to the pool: start from empty, not with the
    // bubbles of a fish that swam elsewhere.
    trail->AddComponent<ParticleSystemResetPerEnable>();
    fish.EffectTrail = trail;

    GameObject* slow = body.CreateChild("Effect_wave_slow");
    slow->localPosition = Vector3(0, -0.55f, 0);
    {
        ParticleSettings s;
        s.maxParticles = 10;
        s.rateOverTime = 9;
        s.lifetimeMin = 0.45f, s.lifetimeMax = 0.7f;
        s.speedMin = 0.5f, s.speedMax = 0.9f;
        s.direction = 270, s.spread = 80;
        s.emitRadius = 0.3f;
        s.sizeStart = 0.16f, s.sizeEnd = 0.4f;
        s.colorStart = Color(0.75f, 0.93f, 1, 0.28f);
        s.colorEnd = Color(0.75f, 0.93f, 1, 0);
        s.seed = SeedOf(assetId, 2);
        AddParticles(*slow, s, FishTemplates::kEffectOrder);
    }
    slow->AddComponent<ParticleSystemResetPerEnable>();
    // Shown by ShowChildInState while the "Move" state lasts.
    slow->SetActive(false);
    fish.EffectWaveSlow = slow;

    GameObject* fast = body.CreateChild("Effect_wave_fast");
    fast->localPosition = Vector3(0, -0.3f, 0);
    {
        ParticleSettings s;
        s.maxParticles = 16;
        s.rateOverTime = 36;
        s.lifetimeMin = 0.22f, s.lifetimeMax = 0.36f;
        s.speedMin = 3.2f, s.speedMax = 4.4f;
        s.direction = 270, s.spread = 14;
        s.emitRadius = 0.55f;
        s.sizeStart = 0.11f, s.sizeEnd = 0.03f;
        s.colorStart = Color(1, 1, 1, 0.85f);
        s.colorEnd = Color(0.7f, 0.9f, 1, 0);
        s.shape = ParticleShape::Dot;
        s.seed = SeedOf(assetId, 3);
        AddParticles(*fast, s, FishTemplates::kEffectOrder);
        // A soft streak of the water pushed aside.
        GameObject* streak = fast->CreateChild("Streak");
        auto* quad = streak->AddComponent<MeshQuad>();
        quad->SetQuad({0, -0.8f}, {0.8f, 1.6f});
        // Narrowing to a point behind the fish.
        quad->mesh.vertices[0].position.x *= 0.15f;
        quad->mesh.vertices[2].position.x *= 0.15f;
        // One below the speed lines, so the streak lies beneath them.
        quad->sortingOrder = FishTemplates::kEffectOrder - 1;
        auto* gradient = streak->AddComponent<GradientColor>();
        gradient->startColor = Color(0.8f, 0.95f, 1, 0);
        gradient->endColor = Color(0.8f, 0.95f, 1, 0.16f);
    }
    fast->AddComponent<ParticleSystemResetPerEnable>();
    // Shown by ShowChildInState while the "Rush" state lasts; the streak is its child and goes
    // with it.
    fast->SetActive(false);
    fish.EffectWaveFast = fast;

    GameObject* slash = body.CreateChild("Effect_Slash");
    {
        ParticleSettings s;
        s.maxParticles = 28;
        // A single burst with no steady rate: neither looping nor playing on its own, the slash
        // waits to be asked for.
        s.looping = false;
        s.playOnAwake = false;
        s.duration = 0.6f;
        s.rateOverTime = 0;
        s.bursts = {{0, 22}};
        s.lifetimeMin = 0.25f, s.lifetimeMax = 0.5f;
        s.speedMin = 2.5f, s.speedMax = 5;
        s.spread = 360;
        s.drag = 2.5f;
        s.sizeStart = 0.22f, s.sizeEnd = 0.02f, s.sizeJitter = 0.4f;
        s.colorStart = Color(1, 1, 0.85f, 1);
        s.colorEnd = Color(1, 0.55f, 0.2f, 0);
        s.shape = ParticleShape::Dot;
        s.seed = SeedOf(assetId, 4);
        fish.EffectSlash = AddParticles(*slash, s, FishTemplates::kBladeOrder + 2);
    }
    slash->SetActive(false);
}

// These effects hang on the body's BladeParent and not on the blade, so they stay when CreateBlade
// swaps one pooled blade for another, and they follow the blade bone.
void BuildBladeEffects(GameObject& bladeParent, FishBody& fish, const std::string& assetId) {
    // In the blade's space: +x runs along the blade.
    GameObject* glow = bladeParent.CreateChild("GlovePower");
    glow->localPosition = Vector3(0.75f, 0, 0);
    {
        ParticleSettings s;
        s.maxParticles = 18;
        // The object stays active but silent until the system is played, unlike the horn below,
        // which is switched off as a whole.
        s.playOnAwake = false;
        s.rateOverTime = 28;
        s.lifetimeMin = 0.3f, s.lifetimeMax = 0.5f;
        s.speedMin = 0.2f, s.speedMax = 0.6f;
        s.spread = 360;
        s.emitRadius = 0.55f;
        s.sizeStart = 0.3f, s.sizeEnd = 0.06f;
        s.colorStart = Color(1, 0.86f, 0.35f, 0.9f);
        s.colorEnd = Color(1, 0.45f, 0.15f, 0);
        s.seed = SeedOf(assetId, 5);
        s.glow = true;
        fish.GlovePower = AddParticles(*glow, s, FishTemplates::kBladeOrder + 1);
    }
    glow->localScale = Vector3(0.8f, 0.8f, 0.8f);

    GameObject* horn = bladeParent.CreateChild("EffectBlade");
    horn->localPosition = Vector3(0.6f, 0, 0);
    {
        ParticleSettings s;
        s.maxParticles = 30;
        s.looping = false;
        s.duration = 1;
        s.rateOverTime = 0;
        // Two bursts, 18 at once and 10 a quarter of a second later. The first may still be alive
        // when the second comes, so the cap of 30 has to hold all 28.
        s.bursts = {{0, 18}, {0.25f, 10}};
        s.lifetimeMin = 0.4f, s.lifetimeMax = 0.8f;
        s.speedMin = 1, s.speedMax = 2.6f;
        s.spread = 360;
        s.emitRadius = 0.4f;
        s.drag = 1.5f;
        s.sizeStart = 0.2f, s.sizeEnd = 0.03f;
        s.colorStart = Color(1, 0.97f, 0.6f, 1);
        s.colorEnd = Color(1, 0.7f, 0.2f, 0);
        s.shape = ParticleShape::Dot;
        s.seed = SeedOf(assetId, 6);
        AddParticles(*horn, s, FishTemplates::kBladeOrder + 2);
    }
    horn->SetActive(false);
    fish.EffectBlade = horn;
}

// Expects a bare root and adds everything to it. BladeParent has to exist before BuildBladeEffects
// hangs its children there, and the wave children are made before the states that show them.
void BuildBodyWith(GameObject& root, const std::string& assetId, std::shared_ptr<const SkeletonData> data,
                   const FishRigLayout& layout) {
    root.tag = TagName::FishBody;
    root.layer = Layers::NameToLayer(LayerName::Body);
    root.AddComponent<CircleCollider2D>(MatchTemplates::kBodyRadius);
    auto* animator = root.AddComponent<Animator>();
    auto* fish = root.AddComponent<FishBody>();
    fish->animator = animator;

    // The rig draws in art space (+x forward): turned so its nose points along +y.
    GameObject* skeletonObject = root.CreateChild("Skeleton");
    // A point at (1, 0) in the art ends up at (0, 1) on the body. The mount points below are
    // children of this object, so they take layout coordinates as they are and turn with it.
    skeletonObject->localEulerAngles.z = 90;
    auto* rig = skeletonObject->AddComponent<SkeletonAnimation>();
    rig->Initialize(std::move(data));
    rig->sortingOrder = FishTemplates::kBodyOrder;
    fish->skeletonAnim = rig;

    auto point = [&](const char* name, Vector2 at) {
        GameObject* p = skeletonObject->CreateChild(name);
        p->localPosition = Vector3(at.x, at.y, 0);
        return p;
    };
    fish->BladeParent = point("BladeParent", layout.blade);
    // Only this point follows a bone, so the held blade moves with the animation. The crown, head,
    // shoulder and rush points keep their place on the skeleton object while the body sways.
    auto* follower = fish->BladeParent->AddComponent<BoneFollower>();
    follower->skeletonAnimation = rig;
    follower->SetBone(FishRig::kBladeBone);
    fish->BoneFollower = follower;
    // 0.4 ahead of the resting grip, +x being forward in art space.
    fish->BladeRushPosition = point("BladeRushPosition", layout.blade + Vector2(0.4f, 0));
    fish->CrownParent = point("CrownParent", layout.crown);
    fish->HeadPosition = point("HeadPosition", layout.head);
    fish->FrontShoulderPosition = point("FrontShoulderPosition", layout.shoulder);
    BuildBladeEffects(*fish->BladeParent, *fish, assetId);
    BuildEffects(root, *fish, assetId);

    struct S {
        const char* state;
        const char* trigger;
        std::string_view animation;
        float speed;
        float mix;
        const char* effect;
    };
    // The effect names have to match the children made in BuildEffects. Dead2 plays the same
    // animation as Dead at 0.8 speed, so its 1.4 s cycle takes 1.75 s.
    const S states[] = {
        {"Idle", FishBody::IsIdle, FishRig::kIdle, 1, -1, nullptr},
        {"Move", FishBody::IsMove, FishRig::kSwim, 1, -1, "Effect_wave_slow"},
        {"Rush", FishBody::IsRush, FishRig::kSwimFast, 1, 0.1f, "Effect_wave_fast"},
        {"Dead", FishBody::IsDead, FishRig::kGetHit, 1, 0.3f, nullptr},
        {"Dead2", FishBody::IsDead2, FishRig::kGetHit, 0.8f, 0.3f, nullptr},
    };
    for (const S& s : states) {
        AnimatorState& state = animator->state(static_cast<size_t>(animator->AddState(s.state)));
        auto* spine = state.AddBehaviour<SpineAnimation>(std::string(s.animation), s.speed, 0);
        spine->mixDuration = s.mix;
        // The behaviour belongs to the state, so leaving by whichever transition hides the effect
        // again.
        if (s.effect) state.AddBehaviour<ShowChildInState>(s.effect);
    }
    // From any state a trigger leads straight to its own, so five transitions do the work of the
    // twenty that pairwise wiring would need.
    for (const S& s : states) animator->AddAnyStateTransition(s.trigger, animator->FindState(s.state));
}

// Fits an art entry into a box of `size` around the object's origin (a head, a badge).
void FitArt(GameObject& o, VectorArtRenderer& art, Vector2 size) {
    // Without art there are no bounds to measure, and the scale is left as it was.
    if (!art.art()) return;
    Rect b = art.art()->Bounds();
    // The smaller ratio wins, which keeps the proportions: art of 2 by 1 in a box of 0.5 by 0.5
    // gets 0.25 and comes out 0.5 by 0.25. An empty side counts as ratio 1 instead of dividing by
    // zero. Only the scale is set, so art drawn off centre stays off centre.
    float s = std::min(b.width > 0 ? size.x / b.width : 1.0f, b.height > 0 ? size.y / b.height : 1.0f);
    o.localScale = Vector3(s, s, 1);
}

// A template named in the config wins over the generated name. Register and AppendPools have to
// pass the same fallback, or a pool would ask for a template that was never registered.
std::string PoolTemplate(const ObjectTemplate& named, const std::string& fallback) {
    return named.valid() ? named.name : fallback;
}

void AddPool(std::vector<Pool>& pools, std::string name, std::string templateName, int size) {
    Pool p;
    p.name = std::move(name);
    p.objectToPool = ObjectTemplate{std::move(templateName)};
    p.poolSize = size;
    pools.push_back(std::move(p));
}

}  // namespace

// Builds a rig of its own at each call; the templates made in Register share one through RigCache
// instead.
void FishTemplates::BuildBody(GameObject& root, const std::string& assetId) {
    FishRigLayout layout;
    auto data = FishRig::Build(assetId, ArtLibrary::Current(), &layout);
    BuildBodyWith(root, assetId, std::move(data), layout);
}

void FishTemplates::BuildBlade(GameObject& root, const std::string& assetId, int level) {
    // Keeps the index into the three-entry length table in range: level 0 is built as 1, and 5 as
    // 3.
    level = std::clamp(level, 1, 3);
    // Sprite and hit zone both go by this length. The circle sits at 0.68 of it with a radius of
    // 0.3, so it spans from 0.38 to 0.98 of the blade and leaves the part near the grip harmless.
    const float length = kBladeLength[level - 1] * kBladeReach;
    root.layer = Layers::NameToLayer(LayerName::Blade);
    auto* blade = root.AddComponent<reef::Blade>();
    // The hit zone covers the outer part of the blade, out to its tip.
    root.AddComponent<CircleCollider2D>(0.3f * length, Vector2(0.68f * length, 0));
    GameObject* sprite = root.CreateChild("Sprite");
    // The asset's own art gets this fixed scale, so it matches the hit zone only when it is drawn
    // at the table's length for the level.
    sprite->localScale = Vector3(kBladeReach, kBladeReach, 1);
    auto* art = sprite->AddComponent<VectorArtRenderer>();
    art->sortingOrder = kBladeOrder;
    blade->bladeSprite = art;
    std::string chosen;
    const ArtEntry* entry =
        FishArt::FindFirst(ArtLibrary::Current(), {FishArt::BladeKey(assetId, level), FishArt::kSampleBlade}, &chosen);
    art->SetArt(entry);
    if (entry && chosen == FishArt::kSampleBlade) {
        // The sample blade stands in at the level's length.
        float sampleLength = entry->Anchor("tip") ? entry->Anchor("tip")->x : entry->Bounds().xMax();
        // Replaces the fixed scale: a sample 2 long standing in for a blade of 1.5 is drawn at
        // 0.75. The length runs to the "tip" anchor, or to the right edge without one; if that
        // isn't positive, the usual scale is kept.
        float s = sampleLength > 0 ? length / sampleLength : kBladeReach;
        sprite->localScale = Vector3(s, s, 1);
    }
}

// Prefers the head art, then the icon, then the whole sample fish. These differ in size, so the
// result is fitted into a common box.
void FishTemplates::BuildHead(GameObject& root, const std::string& assetId) {
    root.tag = TagName::FishHead;
    GameObject* sprite = root.CreateChild("Sprite");
    auto* art = sprite->AddComponent<VectorArtRenderer>();
    art->sortingOrder = kBladeOrder + 1;
    art->SetArt(FishArt::FindFirst(ArtLibrary::Current(), {FishArt::FishPartKey(assetId, "head"),
                                                           FishArt::FishPartKey(assetId, "icon"), FishArt::kSampleFish}));
    // Has to come after SetArt, since it measures the art that was set.
    FitArt(*sprite, *art, {0.5f, 0.5f});
}

// Sets up structure and style only. The label gets its name, country and colour in
// FishRenderer::CreateFishName, when a fish takes it from the pool.
void FishTemplates::BuildName(GameObject& root) {
    auto* name = root.AddComponent<FishName>();
    GameObject* plate = root.CreateChild("Plate");
    auto* shape = plate->AddComponent<ShapeRenderer>();
    shape->SetFill(Paint::Solid(Color(0.03f, 0.08f, 0.16f, 0.55f)));
    shape->SetRoundedRect({1, FishName::kTextHeight + 0.16f}, 0.22f);
    // The plate has its own order, apart from the text and flag, which share one.
    shape->sortingOrder = kNamePlateOrder;
    name->Plate = shape;
    GameObject* text = root.CreateChild("Name");
    auto* label = text->AddComponent<LabelRenderer>();
    TextStyle style;
    style.pixelSize = 30;
    style.weight = FontWeight::Bold;
    label->SetStyle(style);
    label->height = FishName::kTextHeight;
    label->sortingOrder = kNameOrder;
    name->NameText = label;
    GameObject* flag = root.CreateChild("Flag");
    auto* badge = flag->AddComponent<VectorArtRenderer>();
    badge->sortingOrder = kNameOrder;
    name->FlagImage = badge;
}

void FishTemplates::BuildPointFloating(GameObject& root) {
    auto* point = root.AddComponent<PointFloating>();
    auto* label = root.AddComponent<LabelRenderer>();
    TextStyle style;
    style.pixelSize = 34;
    style.weight = FontWeight::Bold;
    label->SetStyle(style);
    label->height = 0.55f;
    label->color = Color(1, 0.9f, 0.3f);
    // One above the name labels, so points floating over a fish aren't hidden by its name.
    label->sortingOrder = kNameOrder + 1;
    point->mPoint = label;
}

void FishTemplates::BuildFishBone(GameObject& root) {
    root.AddComponent<FishBone>();
    auto* art = root.AddComponent<VectorArtRenderer>();
    // One below the bodies, so living fish swim over the bones.
    art->sortingOrder = kBodyOrder - 1;
    art->SetArt(FishArt::FindFirst(ArtLibrary::Current(), {FishArt::kFishBone}));
}

// Only stores builders; nothing is built here. They run later, so they hold copies of id and level
// and do not refer to `assets`.
void FishTemplates::Register(TemplateRegistry& templates, const FishAssetsConfig& assets) {
    for (const auto* table : {&assets.FishAssets, &assets.BossAssets})
        for (const FishAsset& a : *table) {
            const std::string id = a.Id;
            // One cache per asset, held by the body builder it is captured in. The rig is made
            // when the first body is built, and later copies reuse it.
            auto cache = std::make_shared<RigCache>();
            templates.Register(PoolTemplate(a.Body, id + "Body"), [id, cache](GameObject& root) {
                cache->Refresh(id);
                BuildBodyWith(root, id, cache->data, cache->layout);
            });
            templates.Register(PoolTemplate(a.Head, id + "Head"), [id](GameObject& root) { BuildHead(root, id); });
        }
    for (const BladeAsset& b : assets.BladeAssets) {
        const std::string id = b.Id;
        const ObjectTemplate* levels[3] = {&b.Lv1, &b.Lv2, &b.Lv3};
        for (int level = 1; level <= 3; ++level)
            templates.Register(PoolTemplate(*levels[level - 1], id + "_" + std::to_string(level)),
                               [id, level](GameObject& root) { BuildBlade(root, id, level); });
    }
    templates.Register(kNameTemplate, BuildName);
    templates.Register(kPointFloatingTemplate, BuildPointFloating);
    templates.Register(kFishBoneTemplate, BuildFishBone);
}

// Pool names always come from the asset id, even when the config names another template, because
// FishRenderer looks pools up as id + "Body" and id + "_" + level.
void FishTemplates::AppendPools(std::vector<Pool>& pools, const FishAssetsConfig& assets,
                                const std::string& cloneAssetId) {
    auto isFish = [&](const std::string& id) {
        return std::any_of(assets.FishAssets.begin(), assets.FishAssets.end(), [&](const FishAsset& a) { return a.Id == id; });
    };
    auto isBoss = [&](const std::string& id) {
        return std::any_of(assets.BossAssets.begin(), assets.BossAssets.end(), [&](const FishAsset& a) { return a.Id == id; });
    };
    for (const FishAsset& a : assets.FishAssets) {
        AddPool(pools, a.Id + "Body", PoolTemplate(a.Body, a.Id + "Body"), kFishBodyPoolSize);
        AddPool(pools, a.Id + "Head", PoolTemplate(a.Head, a.Id + "Head"), kHeadPoolSize);
    }
    for (const FishAsset& a : assets.BossAssets) {
        // The boss with this id gets a body pool size of its own; an id that matches no boss
        // leaves all of them at the usual size.
        const bool clone = a.Id == cloneAssetId;
        AddPool(pools, a.Id + "Body", PoolTemplate(a.Body, a.Id + "Body"), clone ? kCloneBodyPoolSize : kBossBodyPoolSize);
        AddPool(pools, a.Id + "Head", PoolTemplate(a.Head, a.Id + "Head"), kHeadPoolSize);
    }
    for (const BladeAsset& b : assets.BladeAssets) {
        const ObjectTemplate* levels[3] = {&b.Lv1, &b.Lv2, &b.Lv3};
        for (int level = 1; level <= 3; ++level) {
            // A blade's pool is sized by who shares its id: for a fish by level, for a boss one
            // size for all levels, and otherwise the extra size. An id in both tables counts as a
            // fish, since that is tested first.
            int size = isFish(b.Id) ? kFishBladePoolSize[level - 1] : isBoss(b.Id) ? kBossBladePoolSize : kExtraBladePoolSize;
            std::string name = b.Id + "_" + std::to_string(level);
            AddPool(pools, name, PoolTemplate(*levels[level - 1], name), size);
        }
    }
    // Added once, outside the asset loops, because all fish draw their labels from the same pool.
    AddPool(pools, kNamePool, kNameTemplate, kNamePoolSize);
}

}  // namespace reef
