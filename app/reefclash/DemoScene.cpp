/*
 * Builds a small self-running scene from code: one function creates the camera, water backdrop,
 * art, bubble vents and fish, then starts the music if it can. From then on the engine drives
 * three components: one moves the fish and its label, one passes the back key to the quit
 * callback, and one draws the title over the picture. The two static helpers only create an object
 * and its renderer. Backdrop pieces sit at z 0, so what covers what is decided by sorting layer
 * and order.
 */
#include "DemoScene.h"

#include <cmath>

#include "platform/art/ArtLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/system/Input.h"
#include "platform/text/LabelRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/text/TextLabel.h"
#include "platform/core/Time.h"
#include "platform/art/VectorArtRenderer.h"

namespace reef {

namespace {

// Swims its object along a lazy figure of eight, facing where it goes, with a little
// bob; the name label follows above it without mirroring.
class DemoSwimmer : public Component {
public:
    // Not owned, and may be null. It is a separate object rather than a child of the fish, as a
    // child would be mirrored and tilted with it.
    GameObject* label = nullptr;
    // Offset in radians along the path. The sample fish uses 0.9, so at time zero it is at x =
    // sin(0.9) * 3.6, about 2.8.
    float phase = 0;

protected:
    void Update() override {
        // One full loop is 2π of t, which at 0.45 per second takes about 14 seconds.
        float t = Time::time() * 0.45f + phase;
        // y runs at twice the frequency of x, which crosses the path over itself into an eight: x
        // stays within ±3.6, y between -0.5 and 1.3.
        Vector2 p{std::sin(t) * 3.6f, 0.4f + std::sin(t * 2) * 0.9f};
        // Derivative of p by t, so it has to change along with the path above. The 0.45 is left
        // out because only direction and sign are used.
        Vector2 v{std::cos(t) * 3.6f, std::cos(t * 2) * 1.8f};
        GameObject& o = gameObject();
        o.localPosition = {p.x, p.y, 0};
        bool left = v.x < 0;
        // Mirror about y to face left; tilt along the climb.
        float tilt = Mathf::Clamp(std::atan2(v.y, std::fabs(v.x)) * kRad2Deg * 0.35f, -18, 18);
        // The climb angle is taken against |v.x|, so it means the same on both headings. At t = 0,
        // v is (3.6, 1.8): 26.6 degrees, times 0.35 gives a tilt of 9.3. Where the fish turns, v.x
        // nears 0 and the angle 90, so the clamp holds it at 18.
        o.localEulerAngles = {0, left ? 180.0f : 0.0f, tilt};
        if (label) label->localPosition = {p.x, p.y + 1.2f, 0};
    }
};

// Quits on the back key.
class DemoBackKey : public Component {
public:
    // May be left empty; the key press is then ignored.
    std::function<void()> quit;

protected:
    void Update() override {
        if (Input* in = Input::Current(); in && in->backPressed() && quit) quit();
    }
};

// The title in screen space.
class DemoOverlay : public Component, public ScreenOverlay {
public:
    // Sizes are designed for a screen 720 high and scale with its height: at 1080 the factor is
    // 1.5, so the title is 96 and the hint 33.
    void DrawOverlay(DrawList& list, Vector2 screen) override {
        const int ui = SortingLayers::IndexOf(SortingLayers::kUI);
        float scale = screen.y / 720.0f;
        title_.SetStyle({static_cast<int>(64 * scale), FontWeight::Bold});
        hint_.SetStyle({static_cast<int>(22 * scale), FontWeight::Regular});
        // Measured only after the styles are set, since the centring below needs the widths at
        // this frame's font size.
        Vector2 ts = title_.size(), hs = hint_.size();
        Vector2 at{(screen.x - ts.x) / 2, 28 * scale};
        // Soft drop shadow, then the title.
        title_.SetColor(Color::FromRGBA8(8, 48, 92, 150));
        // One label serves both passes, so its colour is set again before each draw; order 0 keeps
        // the shadow under the title at order 1.
        title_.Draw(list, at + Vector2{0, 5 * scale}, ui, 0);
        title_.SetColor(Color::FromRGBA8(255, 248, 225));
        title_.Draw(list, at, ui, 1);
        hint_.SetColor(Color(1, 1, 1, 0.85f));
        hint_.Draw(list, {(screen.x - hs.x) / 2, at.y + ts.y + 2 * scale}, ui, 1);
    }

protected:
    void Awake() override {
        title_.SetText("Reefclash");
        hint_.SetText("Dive in. Grow your blade. Rule the reef.");
    }
    // Registers a raw pointer to this component, so OnDisable has to take it back before the
    // component goes away.
    void OnEnable() override {
        if (RenderSystem* rs = RenderSystem::Current()) rs->AddOverlay(this);
    }
    void OnDisable() override {
        if (RenderSystem* rs = RenderSystem::Current()) rs->RemoveOverlay(this);
    }

private:
    TextLabel title_, hint_;
};

// Gives back a shape without geometry or paint; the caller sets both. Names may repeat, as the
// light shafts show.
ShapeRenderer* AddShape(Engine& engine, const char* name, const char* layer, int order, Vector3 at) {
    GameObject* o = engine.CreateObject(name);
    o->localPosition = at;
    auto* s = o->AddComponent<ShapeRenderer>();
    s->SetSortingLayer(layer);
    s->sortingOrder = order;
    return s;
}

// With a parent, the position is local and the art moves, mirrors and tilts with it; with null it
// stands alone in the scene. The key also names the object.
VectorArtRenderer* AddArt(Engine& engine, GameObject* parent, const char* key, const char* layer, int order,
                          Vector3 at, float scale = 1) {
    GameObject* o = parent ? parent->CreateChild(key) : engine.CreateObject(key);
    o->localPosition = at;
    o->localScale = {scale, scale, 1};
    auto* r = o->AddComponent<VectorArtRenderer>();
    r->SetArt(key);
    r->SetSortingLayer(layer);
    r->sortingOrder = order;
    return r;
}

}  // namespace

// Takes over the quit callback by moving it into the back key component. A null audio player is
// allowed.
void BuildDemoScene(Engine& engine, AudioPlayer* audio, std::function<void()> quit) {
    using SL = SortingLayers;
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromHex("#0B3D6E");
    cam->AddComponent<DemoBackKey>()->quit = std::move(quit);
    cam->AddComponent<DemoOverlay>();

    // Water: deep at the bottom, sunlit at the top, with slanted light shafts.
    auto* water = AddShape(engine, "Water", SL::kBackground, 0, {0, 0, 0});
    // Larger than the span of its gradient, which runs from y 5 to -5, so the water also covers
    // what lies beyond it.
    water->SetRoundedRect({40, 14}, 0);
    water->SetFill(Paint::Linear({0, 5}, Color::FromHex("#4FD1F5"), {0, -5}, Color::FromHex("#0A4A8C")));
    water->SetBake(8);
    // Per shaft: x position, width, and strength of the light.
    const float shafts[][3] = {{-6.5f, 1.6f, 0.10f}, {-2.2f, 1.0f, 0.07f}, {1.8f, 2.1f, 0.09f}, {6.0f, 1.3f, 0.06f}};
    for (const auto& s : shafts) {
        auto* ray = AddShape(engine, "Light", SL::kBackground, 1, {s[0], 0, 0});
        // The centre moves from 1.2 at the top to -1.4 at the bottom, which gives the slant, and
        // the width grows by 1.8. A shaft of width 1.6 spans 0.4 to 2.0 at the top and -2.84 to
        // 0.04 at the bottom.
        ray->SetPolygon({{-s[1] * 0.5f + 1.2f, 5.2f}, {s[1] * 0.5f + 1.2f, 5.2f}, {s[1] * 0.9f - 1.4f, -5}, {-s[1] * 0.9f - 1.4f, -5}});
        // Strength 0.10 becomes alpha 0.22 at the top and reaches zero at y -4, above the
        // polygon's lower edge, so no hard end shows.
        ray->SetFill(Paint::Linear({0, 5}, Color(1, 1, 0.9f, s[2] * 2.2f), {0, -4}, Color(1, 1, 1, 0)));
        ray->SetBake(16);
    }
    // Far reef silhouettes, then the sand.
    auto* far = AddShape(engine, "Far reef", SL::kBackground, 2, {0, 0, 0});
    far->SetPolygon({{-12, -5.2f}, {-12, -3.1f}, {-9.5f, -2.6f}, {-8, -3.2f}, {-6.4f, -2.2f}, {-4.6f, -3.0f},
                     {-2.5f, -2.7f}, {-0.6f, -3.3f}, {1.5f, -2.4f}, {3.4f, -3.1f}, {5.2f, -2.5f}, {7.2f, -3.2f},
                     {9.1f, -2.3f}, {12, -3.0f}, {12, -5.2f}});
    far->SetFill(Paint::Linear({0, -2.2f}, Color::FromHex("#3A9CC8"), {0, -4.5f}, Color::FromHex("#1F6FA3")));
    far->SetBake(32);
    auto* sand = AddShape(engine, "Sand", SL::kBackground, 4, {0, 0, 0});
    Polyline dune;
    // 49 points, 0.5 apart, from x -12 to 12. The two sines add at most 0.34, so the crest stays
    // between -4.09 and -3.41.
    for (int i = 0; i <= 48; ++i) {
        float x = -12 + 24.0f * i / 48;
        dune.push_back({x, -3.75f + 0.22f * std::sin(x * 0.9f) + 0.12f * std::sin(x * 2.3f + 1)});
    }
    // Closes the strip below the crest, right corner first; the other order would make the outline
    // cross itself.
    dune.push_back({12, -5.5f});
    dune.push_back({-12, -5.5f});
    sand->SetPolygon(dune);
    sand->SetFill(Paint::Linear({0, -3.6f}, Color::FromHex("#FFE3A3"), {0, -5}, Color::FromHex("#E8B866")));
    sand->SetOutline(Color::FromHex("#F7CF7E"), 0.06f);
    sand->SetBake(48);

    // Orders 6 to 8 place the plants and rock in front of the sand at order 4.
    AddArt(engine, nullptr, "seaweed", SL::kBackground, 6, {-6.8f, -3.9f, 0}, 1.2f);
    AddArt(engine, nullptr, "seaweed", SL::kBackground, 6, {-6.1f, -4.0f, 0}, 0.8f);
    AddArt(engine, nullptr, "coral", SL::kBackground, 7, {-4.2f, -3.95f, 0}, 1.0f);
    AddArt(engine, nullptr, "rock", SL::kBackground, 8, {4.9f, -4.05f, 0}, 1.1f);
    AddArt(engine, nullptr, "seaweed", SL::kBackground, 6, {6.6f, -3.9f, 0}, 1.0f);
    AddArt(engine, nullptr, "coral", SL::kBackground, 7, {7.6f, -4.0f, 0}, 0.7f);
    AddArt(engine, nullptr, "pickup_energy", SL::kDefault, 2, {-2.6f, -1.6f, 0}, 1.0f);
    AddArt(engine, nullptr, "pickup_energy", SL::kDefault, 2, {3.1f, 2.3f, 0}, 0.85f);
    AddArt(engine, nullptr, "pickup_sushi", SL::kDefault, 2, {1.4f, -2.2f, 0}, 1.0f);

    // Bubbles rising from the sand.
    const float vents[] = {-5.6f, 0.8f, 5.8f};
    for (float x : vents) {
        GameObject* o = engine.CreateObject("Bubbles");
        o->localPosition = {x, -3.8f, 0};
        auto* ps = o->AddComponent<ParticleSystem>();
        ParticleSettings s;
        s.maxParticles = 40;
        // At 3.5 a second and at most 5.5 seconds of life, about 19 bubbles are alive at once,
        // well under the limit of 40.
        s.rateOverTime = 3.5f;
        s.lifetimeMin = 3.5f;
        s.lifetimeMax = 5.5f;
        s.speedMin = 0.7f;
        s.speedMax = 1.2f;
        s.spread = 25;
        s.emitRadius = 0.35f;
        s.sizeStart = 0.12f;
        s.sizeEnd = 0.28f;
        s.sizeJitter = 0.4f;
        s.colorStart = Color(1, 1, 1, 0.85f);
        s.colorEnd = Color(0.85f, 0.97f, 1, 0);
        s.fadeIn = 0.1f;
        s.shape = ParticleShape::Ring;
        // Gives each vent its own repeatable pattern: 440, 1080 and 1580. The added 1000 keeps the
        // value positive for x -5.6, as a negative float must not be cast to unsigned.
        s.seed = static_cast<uint32_t>(x * 100 + 1000);
        // Has to come before the warm-up below, whose 300 steps make 5 seconds, nearly the longest
        // bubble life.
        ps->SetSettings(s);
        ps->SetSortingLayer(SL::kForeground);
        // Start as if it had been running for a while.
        for (int i = 0; i < 300; ++i) ps->Simulate(1.0f / 60);
    }

    // The sample fish with its blade, a bubble trail and its name.
    GameObject* label = engine.CreateObject("Fish name");
    auto* name = label->AddComponent<LabelRenderer>();
    name->SetText("Bubbles");
    name->SetStyle({40, FontWeight::Bold});
    name->height = 0.42f;
    name->SetSortingLayer(SL::kForeground);
    name->sortingOrder = 20;

    GameObject* fish = engine.CreateObject("Sample fish");
    auto* swimmer = fish->AddComponent<DemoSwimmer>();
    swimmer->label = label;
    swimmer->phase = 0.9f;
    auto* body = fish->AddComponent<VectorArtRenderer>();
    body->SetArt("fish_sample");
    body->sortingOrder = 10;
    // Fallback grip, used when the body has no art or its art has no "blade" anchor.
    Vector2 hold{0.9f, -0.15f};
    if (const ArtEntry* art = body->art())
        if (auto a = art->Anchor("blade")) hold = *a;
    VectorArtRenderer* blade = AddArt(engine, fish, "blade_sample", SL::kDefault, 11, {hold.x, hold.y, 0}, 0.75f);
    blade->gameObject().localEulerAngles = {0, 0, 12};

    GameObject* trail = fish->CreateChild("Trail");
    // Behind the tail in the fish's own space; as a child it changes sides when the fish mirrors.
    trail->localPosition = {-1.0f, 0, 0};
    auto* tp = trail->AddComponent<ParticleSystem>();
    ParticleSettings ts;
    ts.maxParticles = 60;
    ts.rateOverTime = 14;
    ts.lifetimeMin = 0.6f;
    ts.lifetimeMax = 1.1f;
    ts.speedMin = 0.2f;
    ts.speedMax = 0.6f;
    ts.direction = 180;
    ts.spread = 70;
    ts.sizeStart = 0.16f;
    ts.sizeEnd = 0.04f;
    ts.colorStart = Color(1, 1, 1, 0.7f);
    ts.colorEnd = Color(0.8f, 0.95f, 1, 0);
    ts.shape = ParticleShape::SoftDot;
    // Bubbles stay where they were released while the fish swims on; in local space they would be
    // dragged along with it.
    ts.space = SimulationSpace::World;
    tp->SetSettings(ts);
    tp->SetSortingLayer(SL::kDefault);
    tp->sortingOrder = 5;

    // Without a player or the clip the scene simply runs without music.
    if (audio && audio->HasClip("bgMusic")) {
        audio->PlayMusic("bgMusic", true, 0);
        audio->FadeMusic(0.5f, 0.5f);
    }
}

}  // namespace reef
