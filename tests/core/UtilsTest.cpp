/*
 * Covers small helpers with no common flow: angle and clock-text conversion, transform copying and
 * reset, walks over an object tree, the layer table and the debug log gate. The conversions are
 * plain tables of input and expected output. The tree and log tests touch process-wide state,
 * namely the sorting-layer hook and isEnableDebug, and put it back before they end so that later
 * tests are not affected.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Development.h"
#include "core/Layers.h"
#include "core/Utils.h"
#include "platform/core/Engine.h"

namespace reef {
namespace {

TEST(UtilsToAngle, HeadingsCountCounterClockwiseFromUp) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    // Results lie above 0 and go up to 360, so straight up reads 360 and not 0. Turning
    // counter-clockwise from up meets left at 90, down at 180 and right at 270.
    const Case cases[] = {
        {{0, 1}, 360},  {{-1, 0}, 90},   {{0, -1}, 180}, {{1, 0}, 270},
        {{-1, 1}, 45},  {{-1, -1}, 135}, {{1, -1}, 225}, {{1, 1}, 315},
        {{0, 0}, 360},  // no direction reads as straight up
    };
    for (const Case& c : cases) EXPECT_NEAR(Utils::ToAngle(c.v), c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
}

TEST(UtilsCalTime, ClockTexts) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 59.9 stays 00:59. The hour part appears from 3600 on, so 3725
    // = 3600 + 2 * 60 + 5 gives 01:02:05. A negative time shows as zero.
    const Case cases[] = {
        {0, "00:00"},        {59.9f, "00:59"},      {75, "01:15"},         {600, "10:00"},
        {599, "09:59"},      {3599, "59:59"},       {3600, "01:00:00"},    {3725, "01:02:05"},
        {35999, "09:59:59"}, {36000, "10:00:00"},   {9, "00:09"},          {10, "00:10"},
        {-3, "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utils::CalTime(c.seconds), c.text) << c.seconds;
}

TEST(UtilsTransforms, ResetAndClone) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    // Each of the three values differs from its reset value, so neither a skipped copy nor a
    // skipped reset can pass unnoticed.
    a->localPosition = {1, 2, 3};
    a->localScale = {2, 2, 2};
    a->localEulerAngles = {0, 180, 45};
    GameObject* b = engine.CreateObject("b");
    Utils::CloneTransform(b, a);
    EXPECT_EQ(b->localPosition, a->localPosition);
    EXPECT_EQ(b->localScale, a->localScale);
    EXPECT_EQ(b->localEulerAngles, a->localEulerAngles);
    Utils::ResetTransform(a);
    EXPECT_EQ(a->localPosition, Vector3::Zero());
    EXPECT_EQ(a->localScale, Vector3::One());
    EXPECT_EQ(a->localEulerAngles, Vector3::Zero());
    // Null is accepted for the object to be changed; these two calls have no expectation and
    // simply must return.
    Utils::ResetTransform(nullptr);
    Utils::CloneTransform(nullptr, a);
}

TEST(UtilsTree, GetAllChildsIsDepthFirst) {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* a = root->CreateChild("a");
    a->CreateChild("a1")->CreateChild("a1x");
    a->CreateChild("a2");
    root->CreateChild("b")->CreateChild("b1");
    std::vector<std::string> names;
    for (GameObject* o : Utils::GetAllChilds(root)) names.push_back(o->name);
    // A parent comes before its children and a whole branch before the next sibling, so a1x
    // precedes a2. The root itself is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "a1x", "a2", "b", "b1"}));
    EXPECT_TRUE(Utils::GetAllChilds(root->Find("a/a2")).empty());
}

TEST(UtilsTree, SetLayerAllChildSetsLayersAndSortingLayers) {
    Engine engine;
    GameObject* root = engine.CreateObject("map");
    root->CreateChild("pin")->CreateChild("label");
    std::vector<std::string> sorted;
    // The hook captures the local list by reference and is held outside this test, so it must be
    // cleared before the list goes out of scope.
    Utils::SetSortingLayerHook([&](GameObject& o, const std::string& name) { sorted.push_back(o.name + "=" + name); });

    // With false only the object layers change and the hook is not called; with true it is called
    // once per object, root included.
    Utils::SetLayerAllChild(root, "MapUI", false);
    EXPECT_EQ(root->layer, Layers::NameToLayer("MapUI"));
    EXPECT_EQ(root->Find("pin/label")->layer, Layers::NameToLayer("MapUI"));
    EXPECT_TRUE(sorted.empty());

    Utils::SetLayerAllChild(root, "MapUITutorial", true);
    EXPECT_EQ(root->Find("pin")->layer, 9);
    EXPECT_EQ(sorted, (std::vector<std::string>{"map=MapUITutorial", "pin=MapUITutorial", "label=MapUITutorial"}));

    test::CoreLog log;
    // The name is unknown, so the layer from the previous call has to stay; writing the not-found
    // value -1 into the objects would be the mistake to catch.
    Utils::SetLayerAllChild(root, "Nowhere", true);
    EXPECT_EQ(root->layer, 9) << "an unknown layer changes nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer \"Nowhere\" is not defined"));
    Utils::SetSortingLayerHook(nullptr);
}

TEST(LayersTable, NamesOfTheGame) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::LayerToName(8), "MapUI");
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    // The index 40 is refused with false instead of being stored.
    EXPECT_FALSE(Layers::Define(40, "x"));
}

TEST(DevelopmentLog, GateAndLevels) {
    test::CoreLog log;
    Development::Log("plain");
    Development::Log("careful", LogType::Warning);
    // Assert and Exception have no log level of their own here and arrive as errors.
    Development::Log("broken", LogType::Assert);
    Development::Log("thrown", LogType::Exception);
    Development::Log("bad", LogType::Error);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "plain"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "careful"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "thrown"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad"));
    // The gate holds back errors too, not just chatter. It is static, so it is switched on again
    // before the test ends.
    Development::isEnableDebug = false;
    Development::Log("hidden", LogType::Error);
    Development::isEnableDebug = true;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "hidden"));
}

}  // namespace
}  // namespace reef
