// The blade contact check that does not depend on the frame rate.
//
// Fish move once a frame and the physics layer looks for new overlaps on its fixed
// step, so it sees every fish where the last frame left it. At 30 frames a second a
// rushing fish (22 units a second with the full-energy rush skill) moves 0.73 units
// between two looks, two rushing at each other 1.47, and a turning fish of the largest
// size swings its blade (three units out, 750 degrees a second) 1.3 units; a blade and
// a body of the smallest fish touch along a chord of at most 1.9 units, much less for a
// glancing pass. So passes that hit at 144 frames a second slipped through at 30 (and a
// hitch frame jumped clean over a body).
//
// This check closes the gap: each frame, after every fish has moved, it takes each
// blade's and each body's circle where the last frame left it and where it is now, and
// tests every blade against every other fish's bodies along both paths at once (the
// relative motion, solved exactly for circles). Contacts that begin anywhere on the way
// are handed to the wielder's OnWordCollider2D in the order they happened along the
// frame, the earliest first, so of two fish rushing into each other the one whose blade
// arrives first wins, whatever the frame rate. Contacts at the same moment go in the
// physics layer's delivery order (by the join order of the two colliders), so the two
// routes settle a dead heat alike.
//
// It keeps the physics layer's "contact begins" meaning: a blade that is still inside a
// body it touched before does not hit that body again until it has left it (so a blade
// resting in a shielded fish breaks the shield once and does not kill on the next
// frame). The physics layer's own trigger contacts still arrive (FishBehavior's
// OnBladeContact) and the two never count one contact twice.
//
// Non-circle colliders are stood in for by their inscribed circle, so the sweep never
// claims a contact the true shapes would not make; the physics layer's exact contacts
// cover the rest.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsQueryGrid.h"

namespace reef {

class FishBehavior;

struct SweepCircle {
    Vector2 centre;
    float radius = 0;
};

// What the check remembers of one fish between frames.
struct FishSweepRecord {
    static constexpr int kMaxBodies = 4;

    int64_t frame = -1;  // the frame `Now` was taken in
    bool reset = true;   // the fish was placed anew: no path to sweep from
    bool hasBlade = false;
    Collider2D* bladeCollider = nullptr;
    SweepCircle bladePrev, bladeNow;
    int bodyCount = 0;
    std::array<uint64_t, kMaxBodies> bodyId{};
    std::array<Collider2D*, kMaxBodies> bodyCollider{};
    std::array<SweepCircle, kMaxBodies> bodyPrev{}, bodyNow{};
    // Objects of the bodies the blade overlapped at the last check (or that the physics
    // layer reported since): touching them again is no new contact.
    std::vector<uint64_t> touching;
    // Every collider in the fish's tree, in the order of a depth-first walk, as of the
    // tree version it was gathered at: the tree changes far less often than once a frame.
    std::vector<Collider2D*> treeColliders;
    uint64_t treeVersion = 0;
    bool treeKnown = false;

    bool IsTouching(uint64_t id) const;
};

class BladeSweep : public EngineExtension {
public:
    // A fish that moved farther than this in one frame was placed, not swept there.
    static constexpr float kTeleportDistance = 6;

    explicit BladeSweep(Engine& engine);
    static BladeSweep& Of(Engine& engine) { return engine.Extension<BladeSweep>(); }

    // How a blade finds the bodies it might meet: the grid of the frame's body paths
    // (the game's), or every body of every other fish, kept as the reference the tests
    // compare with. Both give the same contacts in the same order.
    enum class CandidateSearch { Grid, AllPairs };
    void SetCandidateSearch(CandidateSearch search) { search_ = search; }

    // The live fish, in the order they became active.
    void Join(FishBehavior* fish);
    void Leave(FishBehavior* fish);
    size_t fishCount() const { return fish_.size(); }

    // Once per frame, after every fish has moved (the first fish's late update calls
    // it; later calls in the same frame do nothing).
    void ResolveFrame(int64_t frame);

    // The earliest t in [0, 1] at which |p0 + t v| < r, or -1 when there is none.
    static float FirstContact(Vector2 p0, Vector2 v, float r);
    // The collider's shape as a world circle (inscribed for boxes and polygons); false
    // when it has no area.
    bool WorldCircle(const Collider2D& collider, SweepCircle& out);

private:
    // Contacts closer in time than this count as simultaneous (a frame is cut into
    // this many moments): they are handled in the physics layer's delivery order.
    static constexpr float kMomentsPerFrame = 4096;
    struct Hit {
        int64_t moment;       // when along the frame
        uint64_t firstJoin;   // the physics layer's order of the pair of colliders
        uint64_t secondJoin;
        FishBehavior* fish;
        Collider2D* body;
    };
    void Capture(FishBehavior& fish, int64_t frame);
    // Every live body's path this frame (its box from where it was to where it is,
    // grown by its radius), so a blade meets only the bodies its own path comes near.
    void BuildBodyGrid();

    // Paths farther apart than their radii plus this cannot meet, whatever the rounding.
    static constexpr float kGridMargin = 0.01f;

    std::vector<FishBehavior*> fish_;
    std::vector<Hit> hits_;
    PhysicsQueryGrid bodies_{4.0f};
    // What each entry of the grid names: a fish and the index of one of its bodies.
    struct BodyRef {
        FishBehavior* fish;
        int body;
    };
    std::vector<BodyRef> bodyRefs_;
    std::vector<uint64_t> touching_;
    std::vector<Vector2> hull_;
    ColliderOutline outline_;
    int64_t resolvedFrame_ = -1;
    CandidateSearch search_ = CandidateSearch::Grid;
};

}  // namespace reef
