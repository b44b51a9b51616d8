#include "match/BladeSweep.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameFlowTypes.h"
#include "match/FishBehavior.h"
#include "match/GamePlayManager.h"
#include "match/FishRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsGeometry.h"

namespace reef {

namespace {
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float SqrDistance(Vector2 a, Vector2 b) { return Dot(a - b, a - b); }

// A circle at a new place: the path starts there unless the fish was followed from the
// last frame and moved a believable distance.
SweepCircle From(bool continuous, const SweepCircle& last, const SweepCircle& now) {
    if (!continuous) return now;
    float limit = BladeSweep::kTeleportDistance;
    return SqrDistance(last.centre, now.centre) <= limit * limit ? last : now;
}

// The box a circle covers moving from `from` to `to` (with the radius it has at the
// end, the one the contact test uses), grown by `margin`; false when not finite.
bool PathBox(const SweepCircle& from, const SweepCircle& to, float margin, PhysicsQueryGrid::Entry& box) {
    const float r = to.radius + margin;
    box.minX = std::min(from.centre.x, to.centre.x) - r;
    box.minY = std::min(from.centre.y, to.centre.y) - r;
    box.maxX = std::max(from.centre.x, to.centre.x) + r;
    box.maxY = std::max(from.centre.y, to.centre.y) + r;
    return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY);
}

// Every collider in the tree under `object`, in the order of a depth-first walk
// (parents before children), whatever its tag or activity: those are read each frame.
void TreeColliders(GameObject& object, std::vector<Collider2D*>& out) {
    object.ForEachInTree([&out](GameObject& o) { o.GetComponents(out); });
}
}  // namespace

bool FishSweepRecord::IsTouching(uint64_t id) const {
    return std::find(touching.begin(), touching.end(), id) != touching.end();
}

BladeSweep::BladeSweep(Engine& /*engine*/) {
    fish_.reserve(64);
    hits_.reserve(64);
    touching_.reserve(16);
    hull_.reserve(16);
}

void BladeSweep::Join(FishBehavior* fish) {
    // Room for the bodies a blade rests in, so the frame check never grows the list.
    if (fish->sweep_.touching.capacity() < 8) fish->sweep_.touching.reserve(8);
    if (fish->sweep_.treeColliders.capacity() < 8) fish->sweep_.treeColliders.reserve(8);
    if (std::find(fish_.begin(), fish_.end(), fish) == fish_.end()) fish_.push_back(fish);
}

void BladeSweep::Leave(FishBehavior* fish) {
    auto it = std::find(fish_.begin(), fish_.end(), fish);
    if (it != fish_.end()) fish_.erase(it);
}

float BladeSweep::FirstContact(Vector2 p0, Vector2 v, float r) {
    float c = Dot(p0, p0) - r * r;
    if (c < 0) return 0;  // touching from the start
    float a = Dot(v, v);
    if (a <= 1e-12f) return -1;
    float b = Dot(p0, v);
    if (b >= 0) return -1;  // moving apart
    float disc = b * b - a * c;
    if (disc < 0) return -1;  // passes wide
    float t = (-b - std::sqrt(disc)) / a;
    return t <= 1 ? t : -1;
}

bool BladeSweep::WorldCircle(const Collider2D& collider, SweepCircle& out) {
    collider.GetOutline(outline_);
    const Affine2 m = collider.gameObject().LocalToWorld();
    if (outline_.type == ColliderShapeType::Circle) {
        float scale = std::max(math::Hypot(m.a, m.b), math::Hypot(m.c, m.d));
        out.centre = m.Apply(outline_.centre);
        out.radius = outline_.radius * scale;
        return out.radius > 0 && std::isfinite(out.radius);
    }
    // The largest circle around the hull's centroid that stays inside it.
    for (Vector2& p : outline_.points) p = m.Apply(p);
    PhysicsGeometry::ConvexHull(outline_.points, hull_);
    if (hull_.size() < 3) return false;
    Vector2 centre;
    for (Vector2 p : hull_) centre += p;
    centre = centre / static_cast<float>(hull_.size());
    float inner = 1e30f;
    for (size_t i = 0; i < hull_.size(); ++i) {
        Vector2 a = hull_[i], b = hull_[(i + 1) % hull_.size()];
        Vector2 edge = b - a;
        float len = std::sqrt(Dot(edge, edge));
        if (len <= 1e-9f) continue;
        inner = std::min(inner, std::fabs(edge.x * (centre.y - a.y) - edge.y * (centre.x - a.x)) / len);
    }
    out.centre = centre;
    out.radius = inner < 1e30f ? inner : 0;
    return out.radius > 0;
}

void BladeSweep::Capture(FishBehavior& fish, int64_t frame) {
    FishSweepRecord& r = fish.sweep_;
    if (r.frame == frame) return;
    const bool continuous = !r.reset && r.frame == frame - 1;

    SweepCircle blade;
    Collider2D* bladeCollider = fish.fishRenderer ? fish.fishRenderer->BladeCollider() : nullptr;
    bool hasBlade = bladeCollider && bladeCollider->isActiveAndEnabled() && WorldCircle(*bladeCollider, blade);
    r.bladeCollider = hasBlade ? bladeCollider : nullptr;
    if (hasBlade) {
        r.bladePrev = From(continuous && r.hasBlade, r.bladeNow, blade);
        r.bladeNow = blade;
    }
    r.hasBlade = hasBlade;

    std::array<uint64_t, FishSweepRecord::kMaxBodies> ids{};
    std::array<Collider2D*, FishSweepRecord::kMaxBodies> colliders{};
    std::array<SweepCircle, FishSweepRecord::kMaxBodies> prev{}, now{};
    int count = 0;
    GameObject& root = fish.gameObject();
    if (!r.treeKnown || r.treeVersion != root.treeVersion()) {
        r.treeColliders.clear();
        TreeColliders(root, r.treeColliders);
        r.treeVersion = root.treeVersion();
        r.treeKnown = true;
    }
    // A live collider's object is active, and so is every object above it up to the fish.
    for (Collider2D* c : r.treeColliders) {
        if (count >= FishSweepRecord::kMaxBodies) break;
        if (!c->isActiveAndEnabled() || c->gameObject().tag != TagName::FishBody) continue;
        SweepCircle circle;
        if (!WorldCircle(*c, circle)) continue;
        uint64_t id = c->gameObject().id();
        size_t i = static_cast<size_t>(count++);
        ids[i] = id;
        colliders[i] = c;
        now[i] = circle;
        prev[i] = circle;
        for (int k = 0; k < r.bodyCount; ++k)
            if (r.bodyId[static_cast<size_t>(k)] == id) prev[i] = From(continuous, r.bodyNow[static_cast<size_t>(k)], circle);
    }
    r.bodyCount = count;
    r.bodyId = ids;
    r.bodyCollider = colliders;
    r.bodyPrev = prev;
    r.bodyNow = now;
    r.frame = frame;
    r.reset = false;
}

void BladeSweep::BuildBodyGrid() {
    // Room for twice the bodies there are, so a match whose crowd wanders stops asking.
    size_t count = 0;
    for (const FishBehavior* f : fish_) count += static_cast<size_t>(f->sweep_.bodyCount);
    if (count > bodies_.reservedItems()) {
        bodies_.Reserve(std::max<size_t>(2 * count, 64));
        bodyRefs_.reserve(bodies_.reservedItems());
    }
    bodies_.Begin();
    bodyRefs_.clear();
    for (FishBehavior* f : fish_) {
        const FishSweepRecord& r = f->sweep_;
        for (int k = 0; k < r.bodyCount; ++k) {
            const size_t kk = static_cast<size_t>(k);
            PhysicsQueryGrid::Entry e;
            // A body whose place is not finite meets nothing.
            if (!PathBox(r.bodyPrev[kk], r.bodyNow[kk], kGridMargin, e)) continue;
            e.id = static_cast<int32_t>(bodyRefs_.size());
            bodyRefs_.push_back({f, k});
            bodies_.Add(e);
        }
    }
    bodies_.Build();
}

void BladeSweep::ResolveFrame(int64_t frame) {
    if (resolvedFrame_ == frame) return;
    resolvedFrame_ = frame;
    for (FishBehavior* f : fish_) Capture(*f, frame);

    hits_.clear();
    if (search_ == CandidateSearch::Grid) BuildBodyGrid();
    const auto noCutOff = [] { return UINT64_MAX; };
    for (FishBehavior* wielder : fish_) {
        FishBehavior& a = *wielder;
        FishSweepRecord& ra = a.sweep_;
        if (!a.isInited || a.isDead || !ra.hasBlade) {
            ra.touching.clear();
            continue;
        }
        touching_.clear();
        // Blade a against body k of fish b, along both paths.
        const auto test = [&](FishBehavior& b, size_t kk) {
            if (&b == &a) return;
            const FishSweepRecord& rb = b.sweep_;
            const float reach = ra.bladeNow.radius + rb.bodyNow[kk].radius;
            const Vector2 p0 = ra.bladePrev.centre - rb.bodyPrev[kk].centre;
            const Vector2 p1 = ra.bladeNow.centre - rb.bodyNow[kk].centre;
            const uint64_t id = rb.bodyId[kk];
            if (Dot(p1, p1) < reach * reach) touching_.push_back(id);
            if (b.isDead || ra.IsTouching(id)) return;  // no body to hit, or no new contact
            float t = FirstContact(p0, p1 - p0, reach);
            if (t < 0) return;
            Collider2D* body = rb.bodyCollider[kk];
            const uint64_t x = ra.bladeCollider->joinOrder(), y = body->joinOrder();
            hits_.push_back({static_cast<int64_t>(std::lround(t * kMomentsPerFrame)), std::min(x, y), std::max(x, y), &a,
                             body});
        };
        if (search_ == CandidateSearch::AllPairs) {
            for (FishBehavior* b : fish_)
                for (int k = 0; k < b->sweep_.bodyCount; ++k) test(*b, static_cast<size_t>(k));
        } else {
            // A path that misses a body's box cannot touch the body along the way nor at
            // the end: only the bodies near the blade's path are tested, in any order
            // (the hits are sorted below by keys no two share, and touching is a set).
            PhysicsQueryGrid::Entry box;
            if (PathBox(ra.bladePrev, ra.bladeNow, kGridMargin, box))
                bodies_.Query(box.minX, box.minY, box.maxX, box.maxY, noCutOff, [&](const PhysicsQueryGrid::Entry& e) {
                    const BodyRef& ref = bodyRefs_[static_cast<size_t>(e.id)];
                    test(*ref.fish, static_cast<size_t>(ref.body));
                });
        }
        // Copied, not swapped: each list keeps the room it has.
        ra.touching.assign(touching_.begin(), touching_.end());
    }
    if (hits_.empty()) return;
    // The earliest contact first; at the same moment, as the physics layer would.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& x, const Hit& y) {
        if (x.moment != y.moment) return x.moment < y.moment;
        if (x.firstJoin != y.firstJoin) return x.firstJoin < y.firstJoin;
        return x.secondJoin < y.secondJoin;
    });
    // Handlers may kill, end the match or switch objects off: every hit is checked
    // again by the wielder's own rules when its turn comes.
    // Fish fight while the match plays (Playing and End); once a hit has put the end
    // screen up, the rest of the frame's hits are not dealt: the match's figures are
    // taken and the water stands still.
    for (const Hit& h : hits_) {
        if (const GamePlayManager* gm = GamePlayManager::Instance;
            gm && gm->CurState() != GameState::Playing && gm->CurState() != GameState::End)
            break;
        if (h.fish->isActiveAndEnabled() && h.body->isActiveAndEnabled()) h.fish->OnWordCollider2D(*h.body);
    }
    hits_.clear();
}

}  // namespace reef
