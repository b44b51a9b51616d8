/*
 * Checks how a machine's figures become a hardware score and how the score becomes a quality
 * profile. Some tests call CalculateHardwareScore directly with a reference and a changed copy of
 * it. Others run the HardwareInfo component on a FakeDevice, which must be in place before
 * Initialize reads it. Tests that touch the stored frame-rate penalty use a scoped preference
 * store, so nothing carries over to the next test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FakeDevice.h"
#include "data/ScopedPreferenceStore.h"
#include "platform/core/Engine.h"
#include "services/device/DeviceProfile.h"
#include "services/device/HardwareInfo.h"
#include "services/device/HardwareScore.h"
#include "support/LogCapture.h"

namespace reef {
namespace {

// Serves as both reference and user in the direct tests, so a plain copy scores 100 and a
// difference comes only from what a test changes. Fields not set here keep their defaults.
SimpleHardwareInfo Machine() {
    SimpleHardwareInfo m;
    m.deviceType = DeviceType::Desktop;
    m.gpuDeviceType = "opengl";
    m.gpuMemory = 2048;
    m.gpuShaderLevel = 45;
    m.maxTextureSize = 4096;
    m.systemMemory = 4096;
    m.processorCount = 2;
    m.processorFrequency = 2000;
    m.supportsShadows = true;
    return m;
}

TEST(HardwareScoreTest, TheReferenceMachineScores100AndIsVeryLow) {
    testing::ScopedPreferenceStore prefs;
    test::FakeDevice device;  // figures of the built-in reference
    Engine engine;
    HardwareInfo* info = engine.CreateObject("HW")->AddComponent<HardwareInfo>();
    info->Initialize();
    // The fake device matches the reference figure for figure, so each ratio is 1. A score of 100
    // still falls in the lowest profile, because that one reaches up to 120.
    EXPECT_FLOAT_EQ(info->userHardwareScore(), 100);
    EXPECT_FLOAT_EQ(info->userGPUScore(), 100);
    EXPECT_FLOAT_EQ(info->userCPUScore(), 100);
    EXPECT_TRUE(info->CompatibilityCheck()) << info->GetWarnings();
    EXPECT_EQ(DeviceProfile::GetDeviceProfileByScore(info->userHardwareScore()), ProfileRange::VeryLow);
    // One figure per line in a fixed order, where -1 marks a number that is not known.
    EXPECT_EQ(info->GetUserHardwareInfo(), "Desktop\nopengl\n-1\nFalse\n-1\n4096\n4\n2000\nFalse\nTrue\n4096\n");
}

TEST(HardwareScoreTest, TheFullerDescriptionIsGatheredOnlyWhenAsked) {
    testing::ScopedPreferenceStore prefs;
    test::FakeDevice device;
    // Differs from the reference, so the 12 read below can only have come from the device.
    device.cores = 12;
    Engine engine;
    HardwareInfo* plain = engine.CreateObject("HW")->AddComponent<HardwareInfo>();
    plain->Initialize();
    // Without the flag the fuller description keeps its unknown values even after Initialize.
    EXPECT_EQ(plain->GetComplexUserHardwareInfo().processorCount, -1);
    EXPECT_TRUE(plain->GetComplexUserHardwareInfo().graphicsDeviceName.empty());
    HardwareInfo* full = engine.CreateObject("HW2")->AddComponent<HardwareInfo>();
    full->useComplexHardwareData = true;
    full->Initialize();
    const ComplexHardwareInfo& c = full->GetComplexUserHardwareInfo();
    EXPECT_EQ(c.processorCount, 12);
    EXPECT_EQ(c.graphicsDeviceName, "opengl (Test GPU)");
    EXPECT_EQ(c.graphicsDeviceType, "opengl");
    EXPECT_EQ(c.maxTextureSize, 4096);
    EXPECT_EQ(c.graphicsDeviceVendorID, -1);  // what the platform cannot tell
    EXPECT_FALSE(c.operatingSystem.empty());
}

// The upper bound belongs to the lower profile: 120 is still VeryLow and 120.01 is Low. The cases
// sit on or just past each limit to pin this down.
TEST(HardwareScoreTest, ProfileThresholds) {
    const struct {
        float score;
        ProfileRange profile;
    } cases[] = {{0, ProfileRange::VeryLow},     {120, ProfileRange::VeryLow}, {120.01f, ProfileRange::Low},
                 {150, ProfileRange::Low},       {150.5f, ProfileRange::Mid},  {170, ProfileRange::Mid},
                 {171, ProfileRange::High},      {250, ProfileRange::High},    {250.5f, ProfileRange::VeryHigh},
                 {10000, ProfileRange::VeryHigh}};
    for (const auto& c : cases) EXPECT_EQ(DeviceProfile::GetDeviceProfileByScore(c.score), c.profile) << c.score;
    // The desktop build is not the phone build: its own profile is Unknow.
    EXPECT_EQ(DeviceProfile::GetDeviceProfile(), ProfileRange::Unknow);
    EXPECT_EQ(DeviceProfile::GetDeviceProfileForiOS(), ProfileRange::Unknow);
}

TEST(HardwareScoreTest, DeviceTypeCoresAndPenalties) {
    const HardwareComparisonWeights w;
    const SimpleHardwareInfo ref = Machine();
    struct Case {
        const char* what;
        SimpleHardwareInfo user;
        float score;
    };
    // Copies the reference and applies a single change, so each case shows one rule apart from the
    // rest.
    auto with = [&](auto change) {
        SimpleHardwareInfo u = ref;
        change(u);
        return u;
    };
    // The score is 100 times the mean of the graphics, processor and memory ratios, and the device
    // type and penalties then scale the whole. For the faster clock that is (1 + 1.5 + 1) / 3,
    // about 116.7. For double memory and textures it is (2 + 1 + 2) / 3, about 166.7.
    const Case cases[] = {
        {"equal", ref, 100},
        {"a handheld against a desktop", with([](auto& u) { u.deviceType = DeviceType::Handheld; }), 70},
        // 8 cores are above ignoreCoresAbove (2): only the clock counts, 3000 / 2000.
        {"8 cores, faster clock", with([](auto& u) { u.processorCount = 8, u.processorFrequency = 3000; }),
         100 * (1 + 1.5f + 1) / 3},
        {"2 of 2 cores counted, one core", with([](auto& u) { u.processorCount = 1; }), 100 * (1 + 0.5f + 1) / 3},
        {"double memory and textures", with([](auto& u) { u.systemMemory = 8192, u.maxTextureSize = 8192; }),
         100 * (2 + 1 + 2) / 3.0f},
        {"no shadows", with([](auto& u) { u.supportsShadows = false; }), 100 * (1 - 0.9f)},
    };
    for (const Case& c : cases) {
        HardwareScores s = CalculateHardwareScore(c.user, ref, w, 0);
        EXPECT_NEAR(s.userHardwareScore, c.score, 1e-3) << c.what;
    }
}

TEST(HardwareScoreTest, MissingFeaturesWarnAndCost) {
    SimpleHardwareInfo ref = Machine();
    ref.gpuMultiThread = true;
    ref.supportsComputeShaders = true;
    ref.gpuShaderLevel = 50;
    SimpleHardwareInfo user = Machine();
    user.gpuDeviceType = "software";
    user.gpuShaderLevel = 40;
    HardwareScores s = CalculateHardwareScore(user, ref, HardwareComparisonWeights{}, 0);
    const float g = 0.8f * 0.5f;  // shader 40/50, then halved without multithreading
    EXPECT_NEAR(s.userGPUScore, 100 * g, 1e-3);
    // The graphics part is 0.8 * 0.5 = 0.4, the mean with two equal parts is 0.8, and a further
    // halving of the whole gives 40.
    EXPECT_NEAR(s.userHardwareScore, 100 * (g + 1 + 1) / 3 * 0.5f, 1e-3);
    for (const char* w : {"different graphics APIs", "different Shader Models", "GPU multithreading", "Compute Shaders"})
        EXPECT_NE(s.compatibilityWarnings.find(w), std::string::npos) << w;
}

TEST(HardwareScoreTest, AFigureOneSideDoesNotKnowCountsAsEqualInsteadOfDividingByNothing) {
    SimpleHardwareInfo ref = Machine();
    // Unknown figures are placed on both sides, two in the reference and one in the user's
    // machine, since either could upset a ratio. A frequency of 0 would be a division by zero.
    ref.gpuMemory = -1;
    ref.processorFrequency = 0;
    SimpleHardwareInfo user = Machine();
    user.maxTextureSize = -1;
    HardwareScores s = CalculateHardwareScore(user, ref, HardwareComparisonWeights{}, 0);
    EXPECT_TRUE(std::isfinite(s.userHardwareScore));
    EXPECT_FLOAT_EQ(s.userHardwareScore, 100);
    // An unknown figure is no incompatibility, so it shows up in the notes and not among the
    // warnings.
    EXPECT_TRUE(s.compatibilityWarnings.empty());
    EXPECT_NE(s.notes.find("GPU memory"), std::string::npos);
    EXPECT_NE(s.notes.find("Maximum texture size"), std::string::npos);
}

TEST(HardwareScoreTest, FpsPenaltyIsClampedStoredAndLowersTheScore) {
    testing::ScopedPreferenceStore prefs;
    test::FakeDevice device;
    Engine engine;
    HardwareInfo* info = engine.CreateObject("HW")->AddComponent<HardwareInfo>();
    info->Initialize();
    const struct {
        float set, stored, score;
    } cases[] = {{0.25f, 0.25f, 75}, {1.5f, 1, 0}, {-0.5f, 0, 100}, {NAN, 0, 100}};
    for (const auto& c : cases) {
        info->SetFpsPenalty(c.set);
        EXPECT_FLOAT_EQ(info->FpsPenalty(), c.stored) << c.set;
        // The fallback of -9 is no valid penalty, so a value that was never stored cannot pass.
        EXPECT_FLOAT_EQ(prefs.store.GetFloat("fpsPenalty", -9), c.stored) << c.set;
        EXPECT_NEAR(info->userHardwareScore(), c.score, 1e-3) << c.set;
    }
    // A later start reads the stored penalty (and clamps a bad one).
    prefs.store.SetFloat("fpsPenalty", 7);
    // A second component is needed because the stored penalty is picked up in Initialize. The 7
    // written behind its back is clamped to 1, which takes the whole score.
    HardwareInfo* next = engine.CreateObject("HW2")->AddComponent<HardwareInfo>();
    next->Initialize();
    EXPECT_FLOAT_EQ(next->FpsPenalty(), 1);
    EXPECT_FLOAT_EQ(next->userHardwareScore(), 0);
}

TEST(HardwareScoreTest, TheReferenceTextKeepsDefaultsForWhatIsBadOrMissing) {
    test::LogCapture log;
    SimpleHardwareInfo r;
    HardwareComparisonWeights w;
    // Text that is valid JSON but not an object is refused, just like text that does not parse.
    EXPECT_FALSE(HardwareInfo::ParseReference("[1,2]", r, w));
    EXPECT_FALSE(HardwareInfo::ParseReference("{", r, w));
    // One bad value does not spoil the rest: the text is accepted, the word given for memory
    // leaves -1 in place, and the core count after it is still read. The negative SLIScalar is
    // likewise passed over and stays 1.
    EXPECT_TRUE(HardwareInfo::ParseReference(
        R"({"reference":{"deviceType":"Handheld","systemMemory":"lots","processorCount":6,"SLIScalar":-3},
            "weights":{"handheldWeight":0.5,"shadowPenalty":9}})",
        r, w));
    EXPECT_EQ(r.deviceType, DeviceType::Handheld);
    EXPECT_EQ(r.systemMemory, -1);
    EXPECT_EQ(r.processorCount, 6);
    EXPECT_FLOAT_EQ(r.SLIScalar, 1);
    EXPECT_FLOAT_EQ(w.handheldWeight, 0.5f);
    EXPECT_FLOAT_EQ(w.shadowPenalty, 1);  // a penalty never takes more than everything
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "reference.systemMemory has a bad value"));
}

}  // namespace
}  // namespace reef
