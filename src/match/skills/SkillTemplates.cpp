/*
 * Builds the skill objects in code and ties each kind to its pool. Register hands one build
 * function per kind to the template registry, AppendPools describes a pool that refers to the same
 * template by name, and PoolOf finds that pool again when a fish spawns something. The build
 * functions put collider and behaviour on the root and the visible parts on it or its children.
 * The tables indexed by Kind must keep the same order throughout.
 */
#include "match/skills/SkillTemplates.h"

#include <string>

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "match/ParticleSystemResetPerEnable.h"
#include "match/skills/FishChillyWaveFloating.h"
#include "match/skills/FishDartFloating.h"
#include "match/skills/FishDartForward.h"
#include "match/skills/FishInkFloating.h"
#include "platform/art/ArtLibrary.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Particles.h"

namespace reef {

namespace {
// Register and AppendPools both put this before the pool name, as in "skill_dartFloating"; the two
// results must be equal or a pool refers to a template that was not registered. The pool's own
// name stays without it.
constexpr const char* kTemplatePrefix = "skill_";

// Art from the library when it is loaded; headless runs go without.
void AddArt(GameObject& o, const char* key, int order) {
    ArtLibrary* library = ArtLibrary::Current();
    // A key the library does not know is skipped too, which leaves the object without art but
    // otherwise complete.
    if (!library || !library->Find(key)) return;
    auto* art = o.AddComponent<VectorArtRenderer>();
    art->SetArt(library->Find(key));
    art->sortingOrder = order;
}

ParticleSystem* AddParticles(GameObject& o, const ParticleSettings& s, int order) {
    auto* p = o.AddComponent<ParticleSystem>();
    p->SetSettings(s);
    p->sortingOrder = order;
    return p;
}

// Makes one complete look under a single child: the art and the motes both hang below it, so
// switching that child on or off covers both. The motes draw one order above the art.
GameObject* Look(GameObject& root, const char* name, const char* key, int order, Color sparkle, uint32_t seed) {
    GameObject* look = root.CreateChild(name);
    AddArt(*look, key, order);
    // A few motes that rise off it.
    GameObject* motes = look->CreateChild("Motes");
    ParticleSettings s;
    // At 5 motes a second living at most 1 second, about 5 are alive at once, so the cap of 8 does
    // not cut the stream. Raise it along with the rate or the lifetime.
    s.maxParticles = 8;
    s.rateOverTime = 5;
    s.lifetimeMin = 0.6f, s.lifetimeMax = 1.0f;
    s.speedMin = 0.2f, s.speedMax = 0.5f;
    s.direction = 90, s.spread = 120;
    s.emitRadius = 0.35f;
    s.sizeStart = 0.12f, s.sizeEnd = 0.02f;
    s.colorStart = sparkle;
    // Same colour with alpha 0, so a mote fades out instead of vanishing at the end of its life.
    s.colorEnd = sparkle.WithAlpha(0);
    s.shape = ParticleShape::SoftDot;
    s.seed = seed;
    AddParticles(*motes, s, order + 1);
    motes->AddComponent<ParticleSystemResetPerEnable>();
    return look;
}
}  // namespace

void SkillTemplates::BuildDartFloating(GameObject& root) {
    root.AddComponent<CircleCollider2D>(kDartRadius);
    auto* dart = root.AddComponent<FishDartFloating>();
    dart->PlayerMesh = Look(root, "PlayerMesh", kDartPlayerKey, kDartOrder, Color(1, 0.95f, 0.55f, 0.9f), 11);
    dart->BotMesh = Look(root, "BotMesh", kDartBotKey, kDartOrder, Color(1, 0.5f, 0.45f, 0.9f), 12);
    // Both looks exist in every copy and a new one starts with the player's; hiding this one keeps
    // the two from showing on top of each other.
    dart->BotMesh->SetActive(false);
}

void SkillTemplates::BuildDartForward(GameObject& root) {
    root.AddComponent<CircleCollider2D>(kForwardDartRadius);
    root.AddComponent<FishDartForward>();
    GameObject* sprite = root.CreateChild("Sprite");
    AddArt(*sprite, kDartForwardKey, kDartOrder + 2);
    // Bubbles left in its wake (in the world, so they stay behind).
    GameObject* trail = root.CreateChild("Trail");
    // Set off to the side the bubbles are sent to (direction 180, towards negative x), so they
    // start behind the centre of the dart.
    trail->localPosition = Vector3(-0.4f, 0, 0);
    ParticleSettings s;
    // 22 a second for at most 0.6 s gives about 13 alive at once, below the cap of 16.
    s.maxParticles = 16;
    s.rateOverTime = 22;
    s.lifetimeMin = 0.35f, s.lifetimeMax = 0.6f;
    s.speedMin = 0.1f, s.speedMax = 0.4f;
    s.direction = 180, s.spread = 40;
    s.sizeStart = 0.16f, s.sizeEnd = 0.04f;
    s.colorStart = Color(0.85f, 0.98f, 1, 0.8f);
    s.colorEnd = Color(0.85f, 0.98f, 1, 0);
    s.shape = ParticleShape::Ring;
    s.space = SimulationSpace::World;
    s.seed = 21;
    AddParticles(*trail, s, kDartOrder + 1);
    trail->AddComponent<ParticleSystemResetPerEnable>();
}

// The root gets neither a collider nor a SkillObject, so SkillObject::ReturnAllUnder does not
// collect it. SpawnDartForward hands it to the dart through sfxShot.
void SkillTemplates::BuildDartEffectShoot(GameObject& root) {
    // A flash of sparks where the dart leaves the fish.
    ParticleSettings s;
    s.maxParticles = 20;
    s.looping = false;
    s.duration = 0.5f;
    // With no steady rate and no looping, the burst is all it emits; the cap of 20 leaves room for
    // its 16 sparks.
    s.rateOverTime = 0;
    s.bursts = {{0, 16}};
    s.lifetimeMin = 0.2f, s.lifetimeMax = 0.45f;
    s.speedMin = 1.5f, s.speedMax = 3.5f;
    s.spread = 360;
    s.drag = 3;
    s.sizeStart = 0.22f, s.sizeEnd = 0.02f, s.sizeJitter = 0.3f;
    s.colorStart = Color(1, 1, 0.8f, 1);
    s.colorEnd = Color(1, 0.6f, 0.2f, 0);
    s.shape = ParticleShape::Dot;
    s.seed = 31;
    AddParticles(root, s, kDartOrder + 3);
    root.AddComponent<ParticleSystemResetPerEnable>();
}

// Unlike the darts and waves that float, ink has a single look, so there is no player or bot mesh
// to choose between.
void SkillTemplates::BuildInkFloating(GameObject& root) {
    root.AddComponent<CircleCollider2D>(kInkRadius);
    root.AddComponent<FishInkFloating>();
    GameObject* cloud = root.CreateChild("Cloud");
    AddArt(*cloud, kInkKey, kInkOrder);
    GameObject* puffs = root.CreateChild("Puffs");
    ParticleSettings s;
    s.maxParticles = 14;
    s.rateOverTime = 8;
    s.lifetimeMin = 0.8f, s.lifetimeMax = 1.4f;
    s.speedMin = 0.15f, s.speedMax = 0.45f;
    s.spread = 360;
    s.emitRadius = 0.9f;
    // The puffs grow as they fade, from 0.35 to 0.7, where the other particles here shrink.
    s.sizeStart = 0.35f, s.sizeEnd = 0.7f;
    s.colorStart = Color(0.12f, 0.06f, 0.22f, 0.55f);
    s.colorEnd = Color(0.12f, 0.06f, 0.22f, 0);
    s.fadeIn = 0.3f;
    s.shape = ParticleShape::SoftDot;
    s.seed = 41;
    AddParticles(*puffs, s, kInkOrder + 1);
    puffs->AddComponent<ParticleSystemResetPerEnable>();
}

void SkillTemplates::BuildChillyWaveFloating(GameObject& root) {
    root.AddComponent<CircleCollider2D>(kWaveRadius);
    auto* wave = root.AddComponent<FishChillyWaveFloating>();
    wave->PlayerMesh = Look(root, "PlayerMesh", kWavePlayerKey, kWaveOrder, Color(0.9f, 1, 1, 0.95f), 51);
    wave->BotMesh = Look(root, "BotMesh", kWaveBotKey, kWaveOrder, Color(0.8f, 0.9f, 1, 0.95f), 52);
    wave->BotMesh->SetActive(false);
}

// Works on a fish's root rather than on a pooled object, so it has no Kind, no pool and no entry
// in Register. It adds no collider, and the frost stays hidden until something activates it.
void SkillTemplates::BuildChillyEffect(GameObject& fishRoot) {
    GameObject* frost = fishRoot.CreateChild(kChillyEffectName);
    AddArt(*frost, kFrostKey, kFrostOrder);
    GameObject* flakes = frost->CreateChild("Flakes");
    ParticleSettings s;
    s.maxParticles = 14;
    s.rateOverTime = 10;
    s.lifetimeMin = 0.5f, s.lifetimeMax = 0.9f;
    s.speedMin = 0.2f, s.speedMax = 0.6f;
    s.direction = 270, s.spread = 140;
    s.emitRadius = 0.7f;
    s.sizeStart = 0.16f, s.sizeEnd = 0.04f;
    s.colorStart = Color(0.88f, 0.98f, 1, 0.95f);
    s.colorEnd = Color(0.6f, 0.85f, 1, 0);
    s.shape = ParticleShape::Dot;
    s.seed = 61;
    AddParticles(*flakes, s, kFrostOrder + 1);
    flakes->AddComponent<ParticleSystemResetPerEnable>();
    frost->SetActive(false);
}

void SkillTemplates::Register(TemplateRegistry& templates) {
    using Build = void (*)(GameObject&);
    // Must follow the order of Kind, because the same index picks the name from kPoolNames. A
    // missing entry still compiles and leaves a null function at the end.
    constexpr std::array<Build, kKinds> builds = {BuildDartFloating, BuildDartForward, BuildDartEffectShoot,
                                                  BuildInkFloating, BuildChillyWaveFloating};
    for (int k = 0; k < kKinds; ++k)
        templates.Register(kTemplatePrefix + std::string(kPoolNames[static_cast<size_t>(k)]), builds[static_cast<size_t>(k)]);
}

void SkillTemplates::AppendPools(std::vector<Pool>& pools) {
    for (int k = 0; k < kKinds; ++k) {
        Pool p;
        p.name = std::string(kPoolNames[static_cast<size_t>(k)]);
        p.objectToPool = ObjectTemplate{kTemplatePrefix + p.name};
        // The size comes from the table by the same index, so a new Kind needs an entry in
        // kPoolNames, kPoolSizes and builds alike.
        p.poolSize = kPoolSizes[static_cast<size_t>(k)];
        pools.push_back(std::move(p));
    }
}

Pool* SkillTemplates::PoolOf(Kind kind) {
    // A lookup by a long name allocates, so the answers are kept; a kept pool counts only
    // while it is still one of the current manager's pools under that name.
    static std::array<Pool*, kKinds> kept{};
    const size_t k = static_cast<size_t>(kind);
    const PoolManager* manager = PoolManager::instance;
    Pool* pool = kept[k];
    // The kept pointer may date from an earlier manager or from before the vector moved its pools,
    // so its address is checked against the current range before its name is read. The name then
    // catches a different pool that now sits at that address.
    const bool valid = manager && pool && !manager->pools.empty() && pool >= &manager->pools.front() &&
                       pool <= &manager->pools.back() && pool->name == kPoolNames[k];
    // A failed lookup leaves null here, which never counts as valid, so the next call searches
    // again; callers must handle null.
    if (!valid) kept[k] = pool = PoolManager::GetPoolByName(kPoolNames[k]);
    return pool;
}

}  // namespace reef
