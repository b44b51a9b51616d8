/*
 * Runs particle effects by hand in small time steps and compares the living count, bounds and
 * drawn vertices with values worked out from the settings. Emission comes from a rate, from timed
 * bursts or from direct Emit calls, and the pool size limits them. Stopping ends emission only;
 * particles already out live on until their lifetime is over. Most tests turn playOnAwake off so
 * that they choose when the effect's clock starts.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Particles.h"

namespace reef {
namespace {

class Particles : public ::testing::Test {
protected:
    // The effect may already be playing on return if the settings ask for playOnAwake. The engine
    // owns the object.
    ParticleSystem* Make(const ParticleSettings& s) {
        GameObject* o = engine.CreateObject("Effect");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetSettings(s);
        return ps;
    }
    // Steps the effect in 1/60 s frames (without the engine, so counts are exact).
    static void Run(ParticleSystem* ps, float seconds) {
        // Adding a half rounds to the nearest frame; plain truncation could lose one when a
        // product such as 0.55 x 60 lands just under 33.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) ps->Simulate(1.0f / 60);
    }
    Engine engine;
};

TEST_F(Particles, RateFillsUpToTheSteadyStateOfRateTimesLifetime) {
    ParticleSettings s;
    s.rateOverTime = 20;
    s.lifetimeMin = s.lifetimeMax = 1.5f;
    // Well above the 30 particles expected, so the pool limit plays no part.
    s.maxParticles = 200;
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    ps->Play();
    // The count climbs by 20 a second until the first particles die at 1.5 s, then holds at 20 x
    // 1.5 = 30. The check allows one either way for a birth or death on a frame boundary.
    const struct {
        float until;
        int expected;
    } checkpoints[] = {{0.5f, 10}, {1.0f, 20}, {2.0f, 30}, {4.0f, 30}};
    float t = 0;
    for (const auto& c : checkpoints) {
        Run(ps, c.until - t);
        t = c.until;
        EXPECT_NEAR(ps->particleCount(), c.expected, 1) << "at " << c.until << " s";
    }
}

TEST_F(Particles, BurstsOnceMoreEveryLoopAndStopLetsParticlesDie) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.duration = 1;
    s.bursts = {{0.0f, 12}, {0.5f, 5}};
    // The first burst is gone at 0.8 s and the second lasts until 1.3 s, so at 1.1 s its 5 overlap
    // with the 12 of the new cycle.
    s.lifetimeMin = s.lifetimeMax = 0.8f;
    s.maxParticles = 100;
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    ps->Play();
    Run(ps, 0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    Run(ps, 0.5f);  // t = 0.6: second burst, first still alive
    EXPECT_EQ(ps->particleCount(), 17);
    Run(ps, 0.5f);  // t = 1.1: first gone, new cycle's burst
    EXPECT_EQ(ps->particleCount(), 5 + 12);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isAlive());
    // Longer than the 0.8 s lifetime, so even the youngest particle has died by the end.
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(Particles, OneShotEffectsEndAfterTheirDurationAndRestartFromZero) {
    ParticleSettings s;
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 40;
    // Long enough that the particles emitted in the first half second, 0.5 x 40 = 20, are still
    // there when the count is taken at 2 s.
    s.lifetimeMin = s.lifetimeMax = 2;
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    ps->Play();
    Run(ps, 2.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    // Drops the living particles and sets the effect's clock back, so a quarter second later there
    // are only 0.25 x 40 = 10.
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    Run(ps, 0.25f);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(Particles, ThePoolCapsTheCountAndClearEmptiesIt) {
    ParticleSettings s;
    s.maxParticles = 8;
    s.rateOverTime = 1000;
    // Outlasts the one-second run, so no particle dies and frees a place; the count must stop at
    // exactly 8.
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleSystem* ps = Make(s);  // plays on awake
    EXPECT_TRUE(ps->isPlaying());
    Run(ps, 1);
    EXPECT_EQ(ps->particleCount(), 8);
    // Direct emission obeys the same limit: with the pool full, nothing is added.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Clear removes the particles but does not stop the effect, unlike Stop, which does the
    // reverse.
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, StartDelayHoldsEmission) {
    ParticleSettings s;
    s.startDelay = 0.5f;
    s.rateOverTime = 10;
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    ps->Play();
    // 27 frames end just before the 0.5 s delay is over. The next run reaches 1 s, which leaves
    // half a second of emission at 10 a second, or 5 particles.
    Run(ps, 0.45f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(ps, 0.55f);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
}

TEST_F(Particles, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSettings s;
        s.space = space;
        // Without speed the particle cannot drift, so its position depends on the simulation space
        // alone.
        s.speedMin = s.speedMax = 0;
        s.rateOverTime = 0;
        s.lifetimeMin = s.lifetimeMax = 10;
        s.playOnAwake = false;
        ParticleSystem* ps = Make(s);
        ps->gameObject().localPosition = {5, 0, 0};
        ps->Emit(1);
        // Moved after the emission: a world-space particle stays at 5, while a local one follows
        // its object to -5.
        ps->gameObject().localPosition = {-5, 0, 0};
        Rect b;
        ASSERT_TRUE(ps->GetWorldBounds(b));
        float centre = b.center().x;
        EXPECT_NEAR(centre, space == SimulationSpace::World ? 5 : -5, 1e-3f);
    }
}

TEST_F(Particles, ColourAndSizeFollowTheLifeWithAnOptionalFadeIn) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.speedMin = s.speedMax = 0;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.sizeStart = 0.2f;
    s.sizeEnd = 1.0f;
    s.colorStart = Color(1, 0, 0, 1);
    s.colorEnd = Color(0, 0, 1, 0);
    s.fadeIn = 0.2f;
    s.shape = ParticleShape::Square;  // a plain quad: no texture needed
    s.playOnAwake = false;
    ParticleSystem* ps = Make(s);
    // Emit works although the effect was never played, and with the rate at zero this stays the
    // only particle.
    ps->Emit(1);
    // At age 0.1 the size is 0.2 + 0.8 x 0.1 = 0.28 and red is 0.9 x 255, about 230. Alpha would
    // be 0.9 too, but the fade-in is only half done (0.1 / 0.2), which gives 0.45 x 255, about
    // 115. From age 0.2 on the fade no longer matters.
    const struct {
        float age;
        float size;    // world units
        uint8_t alpha;
        uint8_t red;
    } cases[] = {{0.1f, 0.28f, 115, 230}, {0.5f, 0.6f, 128, 128}, {0.9f, 0.92f, 25, 25}};
    float t = 0;
    for (const auto& c : cases) {
        // Simulate takes a time step, not an age, so only the difference to the previous case is
        // passed.
        ps->Simulate(c.age - t);
        t = c.age;
        // A fresh list for each case, so that it holds just this one quad.
        DrawList list;
        CameraView view{{0, 0}, 5, 1, {0, 0, 100, 100}};  // 10 px per unit
        RenderContext ctx{list, view, view.WorldToScreenMatrix(), view.WorldToScreenMatrix(), nullptr};
        ps->Draw(ctx);
        ASSERT_EQ(list.vertices().size(), 4u);
        const Vertex& v0 = list.vertices()[0];
        const Vertex& v2 = list.vertices()[2];
        // Vertices 0 and 2 are opposite corners, so their distance in x is the drawn width: 0.28
        // units make 2.8 pixels.
        EXPECT_NEAR(v2.position.x - v0.position.x, c.size * 10, 0.05f) << "age " << c.age;
        EXPECT_NEAR(v0.color.a, c.alpha, 2) << "age " << c.age;
        EXPECT_NEAR(v0.color.r, c.red, 2) << "age " << c.age;
    }
}

}  // namespace
}  // namespace reef
