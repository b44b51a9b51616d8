// Colliders sit where the scene puts them: offsets, turns, scales, mirrors and parents
// all count, for queries and for contacts alike.
#include <cmath>
#include <string>

#include "PhysicsTestSupport.h"
#include "platform/core/GameObject.h"

namespace reef::test {
namespace {

// Poses a parent and a child, hangs a collider on the child and probes it at points given in the
// child's own space. TransformPoint carries those points into the world, so one set of points
// serves every pose of a shape. A step then places the colliders and reports contacts, and both
// the queries and the listener must agree with the points. Two further tests cover a circle under
// uneven scale and the moment at which queries notice a move.
struct Pose {
    Vector2 position;
    float angle = 0;
    Vector2 scale{1, 1};
    bool mirrored = false;  // turned 180 degrees about y
};

struct PlacementCase {
    const char* name;
    Pose parent, child;
    std::function<Collider2D*(GameObject&)> shape;
    // Probe points in the collider object's own space, inside and outside the shape.
    std::vector<Vector2> inside, outside;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

// The half turn about y flips x in the plane while the scale stays positive, so a mirror arises
// here by another route than a negative scale.
void Apply(GameObject& o, const Pose& p) {
    o.localPosition = Vector3(p.position);
    o.localEulerAngles = {0, p.mirrored ? 180.0f : 0.0f, p.angle};
    o.localScale = Vector3(p.scale.x, p.scale.y, 1);
}

class Placement : public PhysicsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, QueriesAndContactsFindTheShapeWhereTheSceneHasIt) {
    const PlacementCase& c = GetParam();
    GameObject* parent = Make("parent", {});
    Apply(*parent, c.parent);
    GameObject* child = Make("child", {}, parent);
    Apply(*child, c.child);
    Collider2D* collider = c.shape(*child);
    ContactRecorder* ears = Listen(collider);
    // Tiny probe colliders at the same points; they must agree with the queries.
    std::vector<CircleCollider2D*> insideProbes, outsideProbes;
    // The probes stand outside the parent, at world positions, so the poses do not scale them.
    // Their radius of 0.005 is far below the distance of any point from the outline, so a probe
    // cannot touch from the wrong side.
    for (Vector2 p : c.inside) insideProbes.push_back(Circle("in", child->TransformPoint(p), 0.005f));
    for (Vector2 p : c.outside) outsideProbes.push_back(Circle("out", child->TransformPoint(p), 0.005f));
    Step();

    for (Vector2 p : c.inside) {
        Vector2 w = child->TransformPoint(p);
        auto hits = Query(w, 0.001f);
        // The probe circle lies at the same point and is hit as well, so the check looks for this
        // collider instead of counting hits.
        EXPECT_NE(std::find(hits.begin(), hits.end(), collider), hits.end())
            << "local (" << p.x << ", " << p.y << ") = world (" << w.x << ", " << w.y << ") should be inside";
    }
    for (Vector2 p : c.outside) {
        Vector2 w = child->TransformPoint(p);
        auto hits = Query(w, 0.001f);
        EXPECT_EQ(std::find(hits.begin(), hits.end(), collider), hits.end())
            << "local (" << p.x << ", " << p.y << ") = world (" << w.x << ", " << w.y << ") should be outside";
    }
    // Contacts must arrive in the order the probes were created, and an outside probe in the list
    // would fail the comparison too. The copy turns the pointers into base pointers so that the
    // vectors can be compared.
    std::vector<Collider2D*> expected(insideProbes.begin(), insideProbes.end());
    EXPECT_EQ(ears->heard, expected);
}

Collider2D* OffsetBox(GameObject& o) { return o.AddComponent<BoxCollider2D>(Vector2{2, 1}, Vector2{1, 0}); }
Collider2D* OffsetCircle(GameObject& o) { return o.AddComponent<CircleCollider2D>(0.5f, Vector2{0, 1}); }
// Lopsided on purpose: a mirror that was ignored would leave the probes on the wrong side of the
// slope.
Collider2D* Wedge(GameObject& o) {
    return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 1}}, Vector2{0.5f, 0});
}

// Box: local x in [0, 2], y in [-0.5, 0.5]. Wedge: right triangle (0.5,0) (2.5,0) (2.5,1).
const std::vector<Vector2> kBoxIn{{0.1f, 0.4f}, {1.9f, -0.4f}, {1, 0}};
const std::vector<Vector2> kBoxOut{{-0.1f, 0}, {2.1f, 0}, {1, 0.6f}, {1, -0.6f}};
// The slope is y = (x - 0.5) / 2. At x = 2.4 it stands at 0.95, so 0.8 is inside; at x = 1 it
// stands at 0.25, so 0.1 is inside and 0.5 is not.
const std::vector<Vector2> kWedgeIn{{2.4f, 0.8f}, {1.0f, 0.1f}, {2.4f, 0.1f}};
const std::vector<Vector2> kWedgeOut{{1.0f, 0.5f}, {0.4f, 0.05f}, {2.6f, 0.5f}, {2.0f, -0.1f}};

// Poses list position, angle, scale and mirror in that order; what is left out keeps its default,
// so {} is a parent that changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"Plain", {}, {{3, 2}}, OffsetBox, kBoxIn, kBoxOut},
        PlacementCase{"TurnedChild", {}, {{3, 2}, 90}, OffsetBox, kBoxIn, kBoxOut},
        PlacementCase{"TurnedParent", {{-2, 1}, 135}, {{3, 0}, 20}, OffsetBox, kBoxIn, kBoxOut},
        PlacementCase{"StretchedParent", {{1, 1}, 0, {2, 0.5f}}, {{1, 1}, 0}, OffsetBox, kBoxIn, kBoxOut},
        // A turned child under a stretched parent is sheared in the world.
        PlacementCase{"ShearedChild", {{1, 1}, 0, {2, 0.5f}}, {{1, 1}, 30}, OffsetBox, kBoxIn, kBoxOut},
        PlacementCase{"MirroredChild", {{0, 0}, 10}, {{1, 0}, 0, {1, 1}, true}, Wedge, kWedgeIn, kWedgeOut},
        PlacementCase{"MirroredParentShrunk", {{2, -3}, 200, {0.5f, 0.5f}, true}, {{1, 2}, -45, {1.5f, 1.5f}}, Wedge,
                      kWedgeIn, kWedgeOut},
        PlacementCase{"NegativeScale", {}, {{0, 0}, 0, {-1, 2}}, Wedge, kWedgeIn, kWedgeOut},
        // Circles: offset (0, 1), radius 0.5, under a uniform parent scale.
        PlacementCase{"CircleUnderScaledTurnedParent", {{4, 4}, 60, {2, 2}}, {{1, 0}, 30}, OffsetCircle,
                      {{0, 1.45f}, {0.45f, 1}, {0, 0.55f}}, {{0, 1.55f}, {0.55f, 1}, {0, 0.45f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StretchedCircleStaysACircleOfTheLargerScale) {
    GameObject* o = Make("bubble", {1, 1});
    o->localScale = Vector3(3, 1, 1);
    o->AddComponent<CircleCollider2D>(0.5f);
    Step();
    // Radius 1.5 in every direction, not an ellipse.
    EXPECT_EQ(Query({1, 2.45f}, 0.001f).size(), 1u);
    // The top edge is at 1 + 0.5 * 3 = 2.5, and the two probes straddle it by 0.05.
    EXPECT_EQ(Query({1, 2.55f}, 0.001f).size(), 0u);
    EXPECT_EQ(Query({-0.45f, 1}, 0.001f).size(), 1u);
    EXPECT_EQ(Query({-0.55f, 1}, 0.001f).size(), 0u);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsOnEachStep) {
    GameObject* fish = Make("fish", {0, 0});
    Circle("mouth", {1, 0}, 0.25f, fish);
    Step();
    ASSERT_EQ(Query({1, 0}, 0.1f).size(), 1u);

    fish->localPosition = {5, 5, 0};
    fish->localEulerAngles.z = 90;  // the mouth turns to (5, 6)
    EXPECT_EQ(Query({1, 0}, 0.1f).size(), 1u) << "queries see the last step until something syncs";
    // Places the colliders without running a step, so queries catch up at once.
    world->SyncTransforms();
    EXPECT_EQ(Query({1, 0}, 0.1f).size(), 0u);
    EXPECT_EQ(Query({5, 6}, 0.1f).size(), 1u);

    fish->localPosition = {-5, 0, 0};
    Step();
    // The turn of 90 degrees is still in force, so the mouth sits one unit above the fish, not
    // beside it.
    EXPECT_EQ(Query({-5, 1}, 0.1f).size(), 1u);
    EXPECT_EQ(Query({5, 6}, 0.1f).size(), 0u);
}

}  // namespace
}  // namespace reef::test
