// One 1280x720 frame of a busy arena: 30 fish (body, blade and name label each), 60
// pick-ups, 40 particle emitters and a baked water backdrop, drawn headless (building
// and sorting the list only), with SDL's software renderer offscreen, and with OpenGL
// offscreen when the machine has it; and a real match frame drawn with OpenGL. Also
// counts heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "match/FishBody.h"
#include "match/FishRenderer.h"
#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "match/HeadlessMatch.h"
#include "ui/match/MatchScreens.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/art/ArtLibrary.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/text/LabelRenderer.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/core/Time.h"
#include "platform/art/VectorArtRenderer.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/backends/sdl/SdlGraphicsDevice.h"
#include "platform/backends/sdl/SdlTextRenderer.h"
#include "platform/backends/sdl/SdlWindow.h"

namespace {

using namespace reef;

// Places its object from the clock alone: each update computes the pose anew from the time and
// phase and adds nothing up, so a fish stays within its bounds however many frames a run takes.
class Swim : public Component {
public:
    // The phase is in radians and shifts the fish along its path; the radius is half the path's
    // width in units.
    float phase = 0, radius = 3;

protected:
    void Update() override {
        float t = Time::time() * 0.6f + phase;
        // With radius 6, x stays within 6 units of the centre and y within 3. The factor 1.3 gives
        // y another period than x, so the path weaves instead of tracing a plain ellipse.
        gameObject().localPosition = {std::cos(t) * radius, std::sin(t * 1.3f) * radius * 0.5f, 0};
        // x follows cos(t), so it falls while sin(t) is positive: the half turn about y is on
        // exactly while the fish moves left.
        gameObject().localEulerAngles = {0, std::sin(t) > 0 ? 180.0f : 0.0f, 0};
    }
};

// Everything the frame draws; kept alive for the benchmark's run.
struct Arena {
    // Members are destroyed in reverse order, which would take the art first, while the renderers
    // still exist; the destructor therefore resets the other two by hand.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderSystem> render;
    ArtLibrary art;

    // Runs frames before it returns, so callers make the graphics device and the text renderer
    // current first.
    explicit Arena(GraphicsDevice* device) {
        engine = std::make_unique<Engine>();
        render = std::make_unique<RenderSystem>(*engine, device);
        art.LoadDirectory(ArtLibrary::DefaultFolder());
        // Publishes a pointer to a member, so the arena must stay where it is until its destructor
        // clears the pointer.
        ArtLibrary::SetCurrent(&art);
        GameObject* cam = engine->CreateObject("Camera");
        cam->AddComponent<Camera>()->orthographicSize = 7;

        auto* water = engine->CreateObject("Water")->AddComponent<ShapeRenderer>();
        water->SetRoundedRect({30, 16}, 0);
        water->SetFill(Paint::Linear({0, 7}, Color::FromHex("#4FD1F5"), {0, -7}, Color::FromHex("#0A4A8C")));
        water->SetSortingLayer(SortingLayers::kBackground);
        water->SetBake(8);

        for (int i = 0; i < 30; ++i) {
            GameObject* fish = engine->CreateObject("Fish");
            auto* swim = fish->AddComponent<Swim>();
            // Steps of 0.7 radians spread the fish out. Fish 9 gets 6.3, almost a full turn and so
            // nearly the phase of fish 0, but its radius is 5 against 2, which keeps the two
            // apart.
            swim->phase = i * 0.7f;
            swim->radius = 2 + (i % 6);
            auto* body = fish->AddComponent<VectorArtRenderer>();
            body->SetArt("fish_sample");
            // Orders start at 10, above the pick-ups' 2. The blade takes 11 + i, so the blade of
            // fish 0 and the body of fish 1 share order 11.
            body->sortingOrder = 10 + i;
            GameObject* blade = fish->CreateChild("Blade");
            blade->localPosition = {0.92f, -0.22f, 0};
            blade->localScale = {0.75f, 0.75f, 1};
            auto* b = blade->AddComponent<VectorArtRenderer>();
            b->SetArt("blade_sample");
            b->sortingOrder = 11 + i;
            GameObject* name = fish->CreateChild("Name");
            name->localPosition = {0, 1.1f, 0};
            auto* label = name->AddComponent<LabelRenderer>();
            label->SetText("Player " + std::to_string(i + 1));
            label->SetStyle({28, FontWeight::Bold});
            label->height = 0.4f;
            label->SetSortingLayer(SortingLayers::kForeground);
        }
        for (int i = 0; i < 60; ++i) {
            GameObject* p = engine->CreateObject("Pickup");
            // Twelve columns by five rows, with i / 12 as an integer division. Pick-up 59 is in
            // column 11, row 4, at x = 11.6 and y = 6.
            p->localPosition = {-11.5f + (i % 12) * 2.1f, -6 + (i / 12) * 3.0f, 0};
            auto* r = p->AddComponent<VectorArtRenderer>();
            // Every fifth one is sushi: 12 of the 60, against 48 of the other art, so two kinds of
            // art are mixed in the list.
            r->SetArt(i % 5 == 0 ? "pickup_sushi" : "pickup_energy");
            r->sortingOrder = 2;
        }
        for (int i = 0; i < 40; ++i) {
            GameObject* e = engine->CreateObject("Effect");
            // Ten columns by four rows; the last emitter, 39, sits at x = 10.6 and y = 6.
            e->localPosition = {-11 + (i % 10) * 2.4f, -6 + (i / 10) * 4.0f, 0};
            auto* ps = e->AddComponent<ParticleSystem>();
            ParticleSettings s;
            // The cap leaves headroom: 12 particles a second living at most 2.5 s make about 30
            // alive at once, so the rate and not the cap sets the load.
            s.maxParticles = 40;
            s.rateOverTime = 12;
            s.lifetimeMin = 1;
            s.lifetimeMax = 2.5f;
            s.speedMin = 0.3f;
            s.speedMax = 1;
            s.sizeStart = 0.15f;
            s.sizeEnd = 0.3f;
            s.shape = i % 2 ? ParticleShape::Ring : ParticleShape::SoftDot;
            // A fixed seed per emitter, 1 to 40, makes them differ from each other but repeat from
            // run to run.
            s.seed = static_cast<uint32_t>(i + 1);
            ps->SetSettings(s);
            ps->SetSortingLayer(SortingLayers::kForeground);
        }
        art.BakeAll();
        // Warm up: particles reach their steady count, labels and textures exist, the
        // list's storage has grown.
        for (int i = 0; i < 180; ++i) engine->Frame(1.0 / 60);
    }
    ~Arena() {
        // The render system was built on the engine, so it goes first; the library is withdrawn
        // only when nothing drawn from it is left.
        render.reset();
        engine.reset();
        ArtLibrary::SetCurrent(nullptr);
    }
};

// Call this after the timed loop and while the arena lives. The counters copy the stats before the
// allocation count runs further frames.
void Report(benchmark::State& state, Arena& arena, GraphicsDevice* device) {
    const RenderFrameStats& s = arena.render->stats();
    state.counters["renderers"] = s.renderersDrawn;
    state.counters["commands"] = s.commands;
    state.counters["triangles"] = s.triangles;
    // The callback presents after the engine's frame, so allocations made by presenting count too,
    // even for the headless run, whose timed loop doesn't present.
    state.counters["allocs_per_frame"] = bench::SteadyAllocationsPerFrame(*arena.engine, 120, [device] { device->Present(); });
}

void BM_ArenaFrameHeadless(benchmark::State& state) {
    NullGraphicsDevice device({1280, 720});
    GraphicsDevice::SetCurrent(&device);
    SdlTextRenderer text;
    TextRenderer::SetCurrent(&text);
    {
        // The inner block destroys the arena while the text renderer and device are still current.
        Arena arena(&device);
        for (auto _ : state) arena.engine->Frame(1.0 / 60);
        Report(state, arena, &device);
    }
    TextRenderer::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
}
BENCHMARK(BM_ArenaFrameHeadless)->Unit(benchmark::kMillisecond);

// A hidden offscreen window with the renderer `driver`; null (and the benchmark
// skipped) when the machine has none.
GraphicsDevice* OpenOffscreen(benchmark::State& state, SdlWindow& window, const char* driver) {
    WindowOptions o;
    o.hidden = true;
    o.offscreen = true;
    // With vsync on, presenting could wait for the display and the figures would show its refresh
    // rate.
    o.vsync = false;
    o.renderDriver = driver;
    if (!window.Open(o)) {
        state.SkipWithError("no offscreen window");
        return nullptr;
    }
    // The device belongs to the caller's window, which must outlive every use of the pointer.
    GraphicsDevice* device = window.device();
    // SDL may hand back another renderer than the one asked for; without this check its times
    // would be reported under the wrong name.
    if (std::string(device->name()) != driver) {
        state.SkipWithError((std::string("no ") + driver + " renderer offscreen; got " + device->name()).c_str());
        return nullptr;
    }
    return device;
}

void RunSdl(benchmark::State& state, const char* driver) {
    // Declared first and so destroyed last, after the text renderer and the arena that use its
    // device.
    SdlWindow window;
    GraphicsDevice* device = OpenOffscreen(state, window, driver);
    // Nothing has been made current yet, so there is nothing to undo here.
    if (!device) return;
    GraphicsDevice::SetCurrent(device);
    SdlTextRenderer text;
    TextRenderer::SetCurrent(&text);
    {
        Arena arena(device);
        for (auto _ : state) {
            arena.engine->Frame(1.0 / 60);
            // Presenting is timed too, so the work the device does at the end of a frame is part
            // of the figure.
            device->Present();
        }
        Report(state, arena, device);
        state.SetLabel(device->name());
    }
    TextRenderer::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
}

void BM_ArenaFrameSoftware(benchmark::State& state) { RunSdl(state, "software"); }
BENCHMARK(BM_ArenaFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_ArenaFrameOpenGL(benchmark::State& state) { RunSdl(state, "opengl"); }
BENCHMARK(BM_ArenaFrameOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace

// A real match frame drawn: the player and 14 bots, rigged and animated, with their
// blades, name labels and effects, on the ocean's arena, at 1280x720 offscreen.
void RunMatch(benchmark::State& state, const char* driver) {
    SdlWindow window;
    GraphicsDevice* device = OpenOffscreen(state, window, driver);
    if (!device) return;
    GraphicsDevice::SetCurrent(device);
    SdlTextRenderer text;
    TextRenderer::SetCurrent(&text);
    {
        // Declared before the match and the render system, so it outlives both; the render system,
        // declared last, goes before the match whose engine it uses.
        ArtLibrary art;
        art.LoadDirectory(ArtLibrary::DefaultFolder());
        ArtLibrary::SetCurrent(&art);
        art.BakeAll();
        HeadlessMatch::Options options;
        options.screens = InstallMatchScreens;
        // A fixed seed keeps the match comparable between runs.
        options.seed = 42;
        options.maxBot = 14;
        HeadlessMatch match(options, CreateBox2DPhysicsWorld);
        RenderSystem render(match.engine(), device);
        GamePlayManager* gm = match.Start();
        if (!gm) {
            // No early return here: the clean-up below must still withdraw the art, text renderer
            // and device.
            state.SkipWithError("the match did not start");
        } else {
            gm->timeGamePlay = 1e9f;  // the clock never runs out while we measure
            // Nor does a blade end it: the player's fish has no body to hit.
            if (FishBody* body = gm->Player && gm->Player->fishRenderer ? gm->Player->fishRenderer->fishBody : nullptr)
                body->gameObject().tag = "Untagged";
            // Five seconds of game time, presented like the timed frames, so start-up work stays
            // out of the measurement.
            for (int i = 0; i < 300; ++i) {
                match.engine().Frame(1.0 / 60);
                device->Present();
            }
            // The whole arena in view, so that every fish is drawn, not culled.
            if (Camera* camera = match.engine().FindObjectOfType<Camera>()) camera->orthographicSize = 24;
            for (auto _ : state) {
                match.engine().Frame(1.0 / 60);
                device->Present();
            }
            // Read before the allocation count below, which runs more frames.
            const RenderFrameStats& s = render.stats();
            state.counters["renderers"] = s.renderersDrawn;
            state.counters["triangles"] = s.triangles;
            std::vector<FishRenderer*> fish;
            match.engine().FindObjectsOfType(fish);
            // Counted after the timed loop, to show how full the arena was when the figures were
            // taken.
            state.counters["fish"] = static_cast<double>(fish.size());
            state.counters["allocs_per_frame"] =
                bench::SteadyAllocationsPerFrame(match.engine(), 120, [device] { device->Present(); });
            state.SetLabel(device->name());
        }
        ArtLibrary::SetCurrent(nullptr);
    }
    TextRenderer::SetCurrent(nullptr);
    GraphicsDevice::SetCurrent(nullptr);
}

void BM_MatchFrameOpenGL(benchmark::State& state) { RunMatch(state, "opengl"); }
BENCHMARK(BM_MatchFrameOpenGL)->Unit(benchmark::kMillisecond);
