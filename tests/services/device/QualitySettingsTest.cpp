#include <gtest/gtest.h>

#include "FakeDevice.h"
#include "data/ScopedPreferenceStore.h"
#include "platform/backends/headless/NullGraphicsDevice.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "services/device/FrameBudgetWatcher.h"
#include "services/device/HardwareInfo.h"
#include "services/device/QualitySettings.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// A scene with a plain effect of 1000 particles, a glow effect of 100 and a UI panel
// with a drop shadow, drawn headless.
class QualitySettingsTest : public ::testing::Test {
protected:
    QualitySettingsTest() : render(engine, &device) {
        GraphicsDevice::SetCurrent(&device);
        RenderQuality::SetCurrent(RenderQuality{});
        engine.CreateObject("Camera")->AddComponent<Camera>()->orthographicSize = 5;
        plain = AddParticles(1000, false);
        glow = AddParticles(100, true);
        GameObject* root = engine.CreateObject("Screen");
        ui::Canvas& canvas = ui::CreateCanvas(*root, "Canvas", 1, {1280, 720}, 0);
        ui::Image& panel = ui::CreateImage(canvas.gameObject(), "Panel", Color(0.2f, 0.4f, 0.8f), {400, 200});
        panel.shadowColor = Color(0, 0, 0, 0.5f);
        hw = engine.CreateObject("HW")->AddComponent<HardwareInfo>();
    }
    ~QualitySettingsTest() override {
        RenderQuality::SetCurrent(RenderQuality{});
        GraphicsDevice::SetCurrent(nullptr);
    }

    ParticleSystem* AddParticles(int count, bool isGlow) {
        ParticleSettings s;
        s.maxParticles = count;
        s.playOnAwake = false;
        s.looping = false;
        s.rateOverTime = 0;
        s.lifetimeMin = s.lifetimeMax = 100;
        s.speedMin = s.speedMax = 0;
        s.glow = isGlow;
        auto* ps = engine.CreateObject(isGlow ? "Glow" : "Plain")->AddComponent<ParticleSystem>();
        ps->SetSettings(s);
        ps->Emit(count);
        return ps;
    }

    struct Drawn {
        int particles;
        uint32_t otherTriangles;
    };
    Drawn Frame() {
        engine.RunFrames(1);
        const int particles = RenderQuality::particlesDrawn();
        return {particles, static_cast<uint32_t>(render.screenList().triangleCount() - 2u * static_cast<size_t>(particles))};
    }

    testing::ScopedPreferenceStore prefs;
    test::FakeDevice machine;
    Engine engine;
    NullGraphicsDevice device{{1280, 720}};
    RenderSystem render;
    ParticleSystem* plain = nullptr;
    ParticleSystem* glow = nullptr;
    HardwareInfo* hw = nullptr;
};

TEST_F(QualitySettingsTest, EachChoiceChangesWhatTheRendererDraws) {
    const struct {
        QualityChoice choice;
        ProfileRange profile;
        float scale;
        int particles;  // drawn: the budget, or every plain and glow particle
        bool shadows, glow;
    } cases[] = {
        {QualityChoice::Low, ProfileRange::Low, 0.75f, 250, false, false},
        {QualityChoice::Medium, ProfileRange::Mid, 0.85f, 600, true, false},
        {QualityChoice::High, ProfileRange::High, 1.0f, 1100, true, true},
    };
    uint32_t shadowless = 0;
    for (const auto& c : cases) {
        QualitySettings::SetChoice(c.choice);
        const char* name = QualitySettings::ChoiceName(c.choice);
        EXPECT_EQ(QualitySettings::EffectiveProfile(), c.profile) << name;
        EXPECT_FLOAT_EQ(device.renderScale(), c.scale) << name;
        EXPECT_EQ(RenderQuality::Current().shadows, c.shadows) << name;
        EXPECT_EQ(RenderQuality::Current().glow, c.glow) << name;
        const Drawn d = Frame();
        EXPECT_EQ(d.particles, c.particles) << name;
        if (!c.shadows) shadowless = d.otherTriangles;
        else EXPECT_GT(d.otherTriangles, shadowless) << name << ": the panel's shadow is drawn";
    }
    // The simulation is the same at every quality: only drawing changes.
    EXPECT_EQ(plain->particleCount(), 1000);
    EXPECT_EQ(glow->particleCount(), 100);
}

TEST_F(QualitySettingsTest, TheChoiceIsSavedAndAutoFollowsTheScore) {
    EXPECT_EQ(QualitySettings::Choice(), QualityChoice::Auto);
    QualitySettings::SetChoice(QualityChoice::Medium);
    EXPECT_EQ(prefs.store.GetInt(QualitySettings::kChoiceKey), 2);
    EXPECT_EQ(QualitySettings::Choice(), QualityChoice::Medium);

    // Auto: the reference machine scores 100, the lowest profile (half scale, 30 fps).
    QualitySettings::SetChoice(QualityChoice::Auto);
    EXPECT_EQ(QualitySettings::EffectiveProfile(), ProfileRange::VeryLow);
    EXPECT_FLOAT_EQ(device.renderScale(), 0.5f);
    EXPECT_EQ(RenderQuality::Current().frameRateCap, 30);
    // Twice the memory and textures and a 3 GHz clock: (2 + 1.5 + 2) / 3 → 183, High;
    // four times the memory and textures: 300, VeryHigh.
    EXPECT_EQ(QualitySettings::ProfileFor(QualityChoice::Auto, 100 * (2 + 1.5f + 2) / 3), ProfileRange::High);
    EXPECT_EQ(QualitySettings::ProfileFor(QualityChoice::Auto, 100 * (4 + 1 + 4) / 3.0f), ProfileRange::VeryHigh);
    // The player's choice wins over the score.
    EXPECT_EQ(QualitySettings::ProfileFor(QualityChoice::Low, 300), ProfileRange::Low);

    test::LogCapture log;
    prefs.store.SetInt(QualitySettings::kChoiceKey, 9);
    EXPECT_EQ(QualitySettings::Choice(), QualityChoice::Auto);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "quality choice 9 is unknown"));

    EXPECT_STREQ(QualitySettings::ChoiceName(QualityChoice::Auto), "Auto");
    EXPECT_EQ(QualitySettings::Choices().size(), 4u);
}

TEST_F(QualitySettingsTest, SlowFramesRaiseThePenaltyOfAutoOnly) {
    machine.memory = 16384;  // a strong machine: Auto starts high
    machine.texture = 16384;
    hw->Initialize();
    auto* watcher = engine.CreateObject("Watcher")->AddComponent<FrameBudgetWatcher>();
    QualitySettings::SetChoice(QualityChoice::Auto);
    const float before = hw->userHardwareScore();

    // Slow frames while the game starts do not count.
    for (int i = 0; i < 90; ++i) engine.Frame(0.05);
    EXPECT_EQ(watcher->penaltiesApplied(), 0);
    // On budget: nothing changes.
    for (int i = 0; i < 400; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(watcher->penaltiesApplied(), 0);

    // Frames at 20 fps for a whole window of five seconds: the penalty rises by a tenth
    // and is stored (the window that was partly on budget does not count).
    for (int i = 0; i < 220; ++i) engine.Frame(0.05);
    EXPECT_EQ(watcher->penaltiesApplied(), 1);
    EXPECT_FLOAT_EQ(hw->FpsPenalty(), 0.1f);
    EXPECT_FLOAT_EQ(prefs.store.GetFloat("fpsPenalty"), 0.1f);
    EXPECT_NEAR(hw->userHardwareScore(), before * 0.9f, 1e-3);

    // A choice other than Auto is the player's: slow frames leave it alone.
    QualitySettings::SetChoice(QualityChoice::High);
    for (int i = 0; i < 220; ++i) engine.Frame(0.05);
    EXPECT_EQ(watcher->penaltiesApplied(), 1);
    EXPECT_FLOAT_EQ(RenderQuality::Current().renderScale, 1);
}

}  // namespace
}  // namespace reef
