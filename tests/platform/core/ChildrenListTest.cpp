// The children of an object: a child leaves in constant time, and yet every way of
// reading the children (by index, by walk, by sibling index, by name) sees them in the
// order a plain list would hold, whatever left, from wherever, and whatever came back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/core/GameObject.h"

namespace reef {
namespace {

// The children as the reads by index give them.
std::vector<GameObject*> ByIndex(const GameObject& parent) {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < parent.childCount(); ++i) out.push_back(parent.GetChild(i));
    return out;
}

// The children as a walk over the tree meets them (the direct ones only).
std::vector<GameObject*> ByWalk(GameObject& parent) {
    std::vector<GameObject*> out;
    parent.ForEachInTree([&](GameObject& o) {
        if (o.parent() == &parent) out.push_back(&o);
    });
    return out;
}

void ExpectOrder(GameObject& parent, const std::vector<GameObject*>& model, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(parent.childCount(), model.size());
    EXPECT_EQ(ByIndex(parent), model);
    EXPECT_EQ(ByWalk(parent), model);
    for (size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(model[i]->GetSiblingIndex(), static_cast<int>(i));
        EXPECT_EQ(parent.Find(model[i]->name), model[i]);
    }
    EXPECT_EQ(parent.GetChild(model.size()), nullptr);
}

struct Case {
    const char* what;
    std::vector<size_t> leave;  // indices into the current children, one after another
};

TEST(ChildrenListTest, ChildrenThatLeaveKeepTheOthersInOrder) {
    const std::vector<Case> cases = {
        {"nothing leaves", {}},
        {"the first", {0}},
        {"the last", {11}},
        {"the first again and again", {0, 0, 0, 0, 0}},
        {"the last again and again", {11, 10, 9, 8}},
        {"from the middle", {5, 5, 3, 7}},
        {"every other one", {0, 1, 2, 3, 4, 5}},
        {"all of them, first to last", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"all of them, last to first", {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject* parent = engine.CreateObject("parent");
        GameObject* elsewhere = engine.CreateObject("elsewhere");
        std::vector<GameObject*> model;
        for (int i = 0; i < 12; ++i) model.push_back(parent->CreateChild("c" + std::to_string(i)));
        for (size_t index : c.leave) {
            model[index]->SetParent(elsewhere);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
            ExpectOrder(*parent, model, "after a child left");
        }
        // The ones that left come back at the end, in the order they return.
        std::vector<GameObject*> gone = ByIndex(*elsewhere);
        std::reverse(gone.begin(), gone.end());
        for (GameObject* o : gone) {
            o->SetParent(parent);
            model.push_back(o);
        }
        ExpectOrder(*parent, model, "after they came back");
        EXPECT_EQ(elsewhere->childCount(), 0u);
        EXPECT_EQ(elsewhere->GetChild(0), nullptr);
    }
}

TEST(ChildrenListTest, AMatchLikeChurnAgreesWithAPlainList) {
    // Pick-ups leave from anywhere and come back at the end by the hundred, between two
    // parents, with now and then a sibling moved, a child destroyed, a child made; every
    // read agrees with a plain list doing the same.
    Engine engine;
    GameObject* field = engine.CreateObject("field");
    GameObject* pool = engine.CreateObject("pool");
    std::vector<GameObject*> onField, inPool;
    for (int i = 0; i < 300; ++i) inPool.push_back(pool->CreateChild("p" + std::to_string(i)));
    std::mt19937 rng(5);
    const auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const auto move = [](std::vector<GameObject*>& from, size_t at, std::vector<GameObject*>& to, GameObject* parent) {
        GameObject* o = from[at];
        o->SetParent(parent);
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
        to.push_back(o);
    };
    int made = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 30 && !inPool.empty(); ++i) move(inPool, pick(inPool.size()), onField, field);
        for (int i = 0; i < 25 && !onField.empty(); ++i) move(onField, pick(onField.size()), inPool, pool);
        switch (round % 4) {
            case 0:
                if (!onField.empty()) {
                    const size_t from = pick(onField.size()), to = pick(onField.size());
                    GameObject* o = onField[from];
                    o->SetSiblingIndex(static_cast<int>(to));
                    onField.erase(onField.begin() + static_cast<std::ptrdiff_t>(from));
                    onField.insert(onField.begin() + static_cast<std::ptrdiff_t>(to), o);
                }
                break;
            case 1:
                if (!inPool.empty()) {
                    const size_t at = pick(inPool.size());
                    engine.DestroyImmediate(inPool[at]);
                    inPool.erase(inPool.begin() + static_cast<std::ptrdiff_t>(at));
                }
                break;
            case 2: inPool.push_back(pool->CreateChild("made" + std::to_string(made++))); break;
            default: break;
        }
        ExpectOrder(*field, onField, "the field, round " + std::to_string(round));
        ExpectOrder(*pool, inPool, "the pool, round " + std::to_string(round));
    }
}

// A component that, when its object is switched off, sends other objects away.
class SendsAway : public Component {
public:
    std::function<void()> onDisable;

protected:
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

TEST(ChildrenListTest, AChildLeavingDuringAWalkIsPassedOverAsInAPlainList) {
    // Switching the parent off walks its children; when the second child's switch-off
    // sends the first child away, a plain list moves the later children one place up
    // under the walk, so the walk passes over the third child and goes on with the
    // fourth. The list must do just that, holes left by earlier leavers or not.
    for (const bool earlierHoles : {false, true}) {
        SCOPED_TRACE(earlierHoles ? "with holes left before the walk" : "with no holes");
        Engine engine;
        GameObject* parent = engine.CreateObject("parent");
        GameObject* elsewhere = engine.CreateObject("elsewhere");
        std::vector<GameObject*> kids;
        for (int i = 0; i < 40; ++i) kids.push_back(parent->CreateChild("k" + std::to_string(i)));
        if (earlierHoles)
            for (int i = 39; i >= 5; i -= 2) kids[static_cast<size_t>(i)]->SetParent(elsewhere);
        auto* sender = kids[1]->AddComponent<SendsAway>();
        sender->onDisable = [&] { kids[0]->SetParent(elsewhere); };
        parent->SetActive(false);
        EXPECT_EQ(kids[0]->parent(), elsewhere);
        EXPECT_FALSE(kids[1]->activeInHierarchy());
        EXPECT_TRUE(kids[2]->activeInHierarchy()) << "passed over, as in a plain list";
        EXPECT_FALSE(kids[3]->activeInHierarchy()) << "the walk goes on after it";
        EXPECT_FALSE(kids[4]->activeInHierarchy());
        EXPECT_EQ(parent->GetChild(0), kids[1]);
        EXPECT_EQ(kids[2]->GetSiblingIndex(), 1);
        EXPECT_EQ(kids[3]->GetSiblingIndex(), 2);
    }
}

TEST(ChildrenListTest, ADestroyedParentFreesChildrenWithHoles) {
    // A parent with holes is destroyed with its remaining children; the ones that left
    // live on under their new parent.
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* keeper = engine.CreateObject("keeper");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 20; ++i) kids.push_back(parent->CreateChild("k" + std::to_string(i)));
    for (int i = 0; i < 20; i += 3) kids[static_cast<size_t>(i)]->SetParent(keeper);
    engine.DestroyImmediate(parent);
    ASSERT_EQ(keeper->childCount(), 7u);
    for (size_t i = 0; i < keeper->childCount(); ++i) EXPECT_EQ(keeper->GetChild(i)->name, "k" + std::to_string(3 * i));
}

}  // namespace
}  // namespace reef
