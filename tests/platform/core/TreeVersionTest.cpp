// The tree version: a walk that cached what it found under an object can trust the
// cache exactly while the version stays the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/core/GameObject.h"

namespace reef {
namespace {

class Marker : public Component {};

// A root with a child and a grandchild, and a stranger object elsewhere in the scene.
struct Tree {
    explicit Tree(Engine& engine) {
        root = engine.CreateObject("root");
        child = root->CreateChild("child");
        grandchild = child->CreateChild("grandchild");
        sibling = root->CreateChild("sibling");
        // Has no parent in common with root, so changes to one of them should not show in the
        // other's version.
        stranger = engine.CreateObject("stranger");
    }
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
    GameObject* sibling;
    GameObject* stranger;
};

struct Case {
    const char* what;
    std::function<void(Engine&, Tree&)> change;
    // Only whether the version differs is compared, so one change may move it by more than one.
    bool changesTree;  // whether the root's version must move
};

TEST(TreeVersionTest, MovesForEveryChangeBelowAndOnlyForThose) {
    const std::vector<Case> cases = {
        {"a child made deep down", [](Engine&, Tree& t) { t.grandchild->CreateChild("new"); }, true},
        {"a component added deep down", [](Engine&, Tree& t) { t.grandchild->AddComponent<Marker>(); }, true},
        {"a component destroyed deep down",
         [](Engine& e, Tree& t) {
             auto* m = t.grandchild->AddComponent<Marker>();
             // Adding the Marker has already moved the version. A snapshot taken after it is
             // needed to show that the destroy moves it as well; the check at the end of the loop
             // could not tell the two apart.
             const uint64_t before = t.root->treeVersion();
             e.Destroy(m);
             e.RunFrames(1);
             EXPECT_NE(t.root->treeVersion(), before) << "the destroy itself moves it";
         },
         true},
        {"a grandchild moved out, under the stranger", [](Engine&, Tree& t) { t.grandchild->SetParent(t.stranger); }, true},
        {"a stranger moved into the tree", [](Engine&, Tree& t) { t.stranger->SetParent(t.grandchild); }, true},
        {"a child moved within the tree", [](Engine&, Tree& t) { t.grandchild->SetParent(t.sibling); }, true},
        {"children put in another order", [](Engine&, Tree& t) { t.sibling->SetAsFirstSibling(); }, true},
        {"a grandchild destroyed", [](Engine& e, Tree& t) { e.DestroyImmediate(t.grandchild); }, true},
        {"a grandchild switched off and on",
         [](Engine&, Tree& t) {
             // The version covers structure only: which objects and components exist, where they
             // hang and in what order. A cache that also depends on active flags or tags has to
             // watch those by other means.
             t.grandchild->SetActive(false);
             t.grandchild->SetActive(true);
         },
         false},
        {"a tag changed", [](Engine&, Tree& t) { t.grandchild->tag = "Other"; }, false},
        {"a stranger changed", [](Engine&, Tree& t) { t.stranger->CreateChild("x")->AddComponent<Marker>(); }, false},
        {"a move without a new parent", [](Engine&, Tree& t) { t.child->SetParent(t.root); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and tree per case keeps one change from affecting the next comparison.
        Engine engine;
        Tree tree(engine);
        const uint64_t before = tree.root->treeVersion();
        const uint64_t strangerBefore = tree.stranger->treeVersion();
        c.change(engine, tree);
        EXPECT_EQ(tree.root->treeVersion() != before, c.changesTree);
        // The text of a case takes part in the test: cases that mention the stranger are let off
        // this check because they may change it. A new case that touches the stranger must have
        // that word in its description.
        if (std::string(c.what).find("stranger") == std::string::npos)
            EXPECT_EQ(tree.stranger->treeVersion(), strangerBefore) << "an unrelated tree keeps its version";
    }
}

// What a cached walk sees matches a fresh walk after each kind of change.
TEST(TreeVersionTest, ACacheKeyedOnItAgreesWithAFreshWalk) {
    Engine engine;
    Tree tree(engine);
    std::vector<Marker*> cached;
    uint64_t cachedAt = 0;
    // Kept apart from cachedAt so that a first version of 0 is not mistaken for a walk already
    // made.
    bool known = false;
    // Walks again only if the version moved, then compares with a walk that is always fresh.
    // Pointers and their order both count, so a change that failed to move the version shows up as
    // a mismatch. The pointers are compared but not followed, so a stale one is harmless here.
    const auto look = [&] {
        if (!known || cachedAt != tree.root->treeVersion()) {
            cached.clear();
            tree.root->ForEachInTree([&](GameObject& o) { o.GetComponents(cached); });
            cachedAt = tree.root->treeVersion();
            known = true;
        }
        std::vector<Marker*> fresh;
        tree.root->ForEachInTree([&](GameObject& o) { o.GetComponents(fresh); });
        return cached == fresh;
    };
    EXPECT_TRUE(look());
    Marker* deep = tree.grandchild->AddComponent<Marker>();
    EXPECT_TRUE(look());
    tree.sibling->AddComponent<Marker>();
    EXPECT_TRUE(look());
    // Both Markers are still there, but the one on sibling now comes before the deep one, so a
    // cache in the old order would fail.
    tree.sibling->SetAsFirstSibling();
    EXPECT_TRUE(look()) << "the walk's order follows the children's";
    engine.Destroy(deep);
    engine.RunFrames(1);
    EXPECT_TRUE(look());
    // Takes the last Marker out of the tree along with sibling, so the cache has to end up empty.
    tree.sibling->SetParent(tree.stranger);
    EXPECT_TRUE(look());
    EXPECT_TRUE(cached.empty());
}

}  // namespace
}  // namespace reef
