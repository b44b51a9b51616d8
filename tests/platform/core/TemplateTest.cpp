/*
 * Checks that Instantiate builds a named template into a new object tree, and how component
 * lookups search such a tree. The fixture registers one template whose builder runs on the fresh
 * root: a Recorder on the root, a Marker of 7 on body and a Marker of 8 on the fin below it. The
 * values tell the tests which object a lookup reached, and the journal shows when the copy woke.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

struct Marker : Component {
    int value = 0;
};
struct Other : Component {};

class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        engine.templates().Register("fish", [this](GameObject& root) {
            root.AddComponent<test::Recorder>(&journal, "root");
            GameObject* body = root.CreateChild("body");
            body->AddComponent<Marker>()->value = 7;
            GameObject* fin = body->CreateChild("fin");
            fin->AddComponent<Marker>()->value = 8;
        });
    }
    // Members are destroyed in reverse order, so the engine goes first and a Recorder can still
    // write while it is being taken down.
    Journal journal;  // outlives the engine
    Engine engine;
};

TEST_F(TemplateTest, InstantiateNamesTheCopyAndBuildsItBeforeAwake) {
    GameObject* copy = engine.Instantiate("fish");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "fish(Clone)");
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable"}));
    // The path is followed from the copy downwards, one child name per slash; a name that is not
    // found gives null.
    ASSERT_NE(copy->Find("body/fin"), nullptr);
    EXPECT_EQ(copy->Find("body/fin")->GetComponent<Marker>()->value, 8);
    EXPECT_EQ(copy->Find("body/gill"), nullptr);
}

TEST_F(TemplateTest, InstantiateUnderAParentAndInactive) {
    GameObject* parent = engine.CreateObject("parent");
    GameObject* copy = engine.Instantiate("fish", parent, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(journal.empty()) << "an inactive copy does not wake";
    copy->SetActive(true);
    // Awake was put off, not skipped: the first activation runs it, followed by OnEnable.
    EXPECT_EQ(journal, (Journal{"root.Awake", "root.OnEnable"}));
}

TEST_F(TemplateTest, UnknownTemplateIsLoggedAndGivesNothing) {
    test::LogCapture log;
    EXPECT_EQ(engine.Instantiate("shark"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template named 'shark'"));
}

TEST_F(TemplateTest, ComponentLookupsUpAndDown) {
    GameObject* copy = engine.Instantiate("fish");
    GameObject* fin = copy->Find("body/fin");
    GameObject* body = copy->Find("body");
    EXPECT_EQ(fin->GetComponentInParent<test::Recorder>(), copy->GetComponent<test::Recorder>());
    EXPECT_EQ(fin->GetComponentInParent<Marker>()->value, 8) << "the object itself comes first";
    EXPECT_EQ(copy->GetComponentInChildren<Marker>()->value, 7) << "depth first, parents first";
    EXPECT_EQ(copy->GetComponent<Other>(), nullptr);

    std::vector<Marker*> markers;
    copy->GetComponentsInChildren(markers);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0]->value, 7);
    EXPECT_EQ(markers[1]->value, 8);

    // Inactive objects are skipped unless asked for.
    body->SetActive(false);
    // Only body was switched off, but fin is below it and so inactive in the hierarchy too. Both
    // Markers drop out of the search.
    EXPECT_EQ(copy->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<Marker>(true)->value, 7);
    EXPECT_EQ(fin->GetComponentInParent<Marker>(), nullptr) << "the inactive fin and body are passed over";
    EXPECT_EQ(fin->GetComponentInParent<Marker>(true)->value, 8);
    EXPECT_NE(fin->GetComponentInParent<test::Recorder>(), nullptr) << "the active root still counts";
    // Emptied so that the check sees only what the next search finds.
    markers.clear();
    copy->GetComponentsInChildren(markers);
    EXPECT_TRUE(markers.empty());
}

TEST_F(TemplateTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    engine.Instantiate("fish");
    engine.Instantiate("fish", nullptr, false);
    std::vector<Marker*> found;
    engine.FindObjectsOfType(found);
    // Each copy carries two Markers: the active one gives 2, and with the inactive one included
    // the total is 4.
    EXPECT_EQ(found.size(), 2u);
    found.clear();
    engine.FindObjectsOfType(found, true);
    EXPECT_EQ(found.size(), 4u);
    EXPECT_NE(engine.FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
}  // namespace reef
