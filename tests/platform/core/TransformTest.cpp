/*
 * Checks how an object's local position, rotation and scale combine with its parent's, in both
 * directions, and what changing the parent or the sibling order does to them. The expected values
 * can be worked out by hand: scale first, then turn, then shift by the parent's position.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace reef {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(Transform, WorldPositionComposesParents) {
    Engine engine;
    GameObject* parent = engine.CreateObject("p");
    parent->localPosition = {10, 0, 1};
    parent->localEulerAngles = {0, 0, 90};
    parent->localScale = {2, 2, 1};
    GameObject* child = parent->CreateChild("c");
    child->localPosition = {1, 0, 2};
    // Turned a quarter counter-clockwise and doubled: +x of the child lands on +y.
    ExpectNear(child->position(), {10, 2, 3});
    EXPECT_NEAR(child->rotation(), 90, kEps);
    EXPECT_NEAR(child->lossyScale().x, 2, kEps);
    Vector2 up = child->up();
    EXPECT_NEAR(up.x, -1, kEps);
    EXPECT_NEAR(up.y, 0, kEps);

    // The way back: the offset (0, 4, 2) is turned back to (4, 0, 2) and divided by the scale (2,
    // 2, 1).
    child->SetPosition({10, 4, 3});
    ExpectNear(child->localPosition, {2, 0, 2});
    // 45 - 90 is -45, which is stored as the equivalent 315.
    child->SetRotation(45);
    EXPECT_NEAR(child->localEulerAngles.z, 315, kEps);
}

TEST(Transform, ReparentKeepsOrResetsTheWorldPose) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    a->localPosition = {5, 5, 0};
    GameObject* b = engine.CreateObject("b");
    b->localPosition = {-3, 0, 0};
    b->localScale = {0.5f, 0.5f, 1};
    GameObject* item = engine.CreateObject("item");
    item->localPosition = {1, 1, 0};

    // With true the world position is kept and the local one recomputed: 1 - 5 = -4 on both axes.
    item->SetParent(a, true);
    ExpectNear(item->position(), {1, 1, 0});
    ExpectNear(item->localPosition, {-4, -4, 0});

    // With false the local values are kept and the object moves: x is -3 + 0.5 * -4 = -5, y is 0 +
    // 0.5 * -4 = -2.
    item->SetParent(b, false);
    ExpectNear(item->localPosition, {-4, -4, 0});
    ExpectNear(item->position(), {-5, -2, 0});

    item->SetParent(b, true);  // already there: nothing changes
    item->SetParent(nullptr, true);
    ExpectNear(item->position(), {-5, -2, 0});
    EXPECT_EQ(item->parent(), nullptr);
    // Without a parent to supply it, the halved world scale has to move into the local one.
    EXPECT_NEAR(item->localScale.x, 0.5f, kEps);
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
    Engine engine;
    test::LogCapture log;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = a->CreateChild("b");
    a->SetParent(b);
    // The refusal must leave both links as they were, or the two objects would form a loop that a
    // walk up the parents could not leave.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_TRUE(log.ContainsPart("under itself or one of its children"));
}

TEST(Transform, SiblingOrderCanBeChanged) {
    Engine engine;
    GameObject* p = engine.CreateObject("p");
    GameObject* x = p->CreateChild("x");
    GameObject* y = p->CreateChild("y");
    GameObject* z = p->CreateChild("z");
    z->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), z);
    EXPECT_EQ(p->GetChild(1), x);
    // From z, x, y the order becomes z, y, x.
    x->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), x);
    EXPECT_EQ(y->GetSiblingIndex(), 1);
}

}  // namespace
}  // namespace reef
