#include "platform/backends/box2d/Box2DPhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsGeometry.h"
#include "platform/physics/PhysicsQueryGrid.h"

namespace reef {

namespace {

// Hull points closer than this are one point (above Box2D's own weld distance, so its
// hull of our points never loses one).
constexpr float kWeld = b2_linearSlop;
// Pieces thinner than this are dropped: Box2D cannot take them.
constexpr float kMinPieceArea = 1e-6f;
// A body whose transform has not changed for this many steps is put to sleep; Box2D
// then only updates its contacts when the other side moves.
constexpr int kStillStepsBeforeSleep = 2;
// Linear parts closer than this need no new shapes.
constexpr float kShapeTolerance = 1e-6f;

bool SameMatrix(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

struct BodyRecord {
    b2Body* body = nullptr;
    // Where the body is, as Box2D would have it (its transform and angle). The world's
    // own tests read it here; Box2D's body is placed too only while its broad phase
    // holds the bodies, so a moved collider's body is not touched otherwise.
    b2Transform xf{b2Vec2(0, 0), b2Rot(0)};
    float angle = 0;
    Affine2 placed{};                 // the world matrix last applied
    float linear[4] = {1, 0, 0, 1};   // body-frame linear part the shapes were built with
    uint32_t shapeVersion = 0;        // 0: shapes never built
    int stillSteps = 0;
    bool placedValid = false;
    bool enabled = false;
    bool awake = true;  // as this world last set it
};

// What an overlap query needs of a collider, kept together so a query touches little
// memory: its world box (a circle's box is the circle's), and where the query finds it:
// in one of the two grids as last built, or on the short list of colliders placed since.
struct QueryRecord {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool circle = false;
    bool hasShape = false;
    bool loose = false;    // on the list of boxes the grid does not hold yet
    bool tagged = false;   // has the tag the grids keep apart
    bool contacts = true;  // its layer touches some layer: the pair search reads it
};

// The grids' groups, in the order every cell keeps them, so that a query for the tag
// kept apart reads the last two alone and the pair search the middle two.
enum GridGroup : uint8_t { kPlainGroup, kContactGroup, kTaggedContactGroup, kTaggedGroup };
constexpr PhysicsQueryGrid::Groups kTaggedGroups{kTaggedContactGroup, kTaggedGroup};
constexpr PhysicsQueryGrid::Groups kContactGroups{kContactGroup, kTaggedContactGroup};
uint8_t GroupOf(const QueryRecord& q) {
    if (q.tagged) return q.contacts ? kTaggedContactGroup : kTaggedGroup;
    return q.contacts ? kContactGroup : kPlainGroup;
}

// The colliders live in two grids: one of those that stood still at its build (the
// pellets, mostly), built again only now and then, and one of the movers (the fish),
// built again once this many colliders have moved or joined since its last build (a
// step that moves the fish moves most of them); below it queries also read the short
// list of those.
constexpr size_t kLooseBeforeRebuild = 32;
// The short list is read whole by every query: once the reads of it since the movers'
// grid was built outnumber that grid's items this many times over, building it again is
// the cheaper way (a frame of many fish eating and many pick-ups placed). An entry read
// costs about a thirtieth of an item built.
constexpr size_t kLooseReadsPerMover = 32;
// Both grids are built again, the still ones sorted out from the movers, once this many
// of the movers' grid stand still, or this many of the still grid have gone.
constexpr size_t kSettledBeforeRebuild = 64;
// Tagged queries ask for one tag almost always (the fish's eating asks for pick-ups):
// the grids keep the colliders with that tag apart, so such a query reads them alone.
// Another tag takes its place once it has been asked for this many times in a row.
constexpr int kQueriesBeforeTagSwitch = 64;
// Where a query finds a collider by its slot: in neither grid (on the short list, or
// out of the world), in the still grid, or in the movers'.
enum GridOf : uint8_t { kNoGrid = 0, kStillGrid = 1, kMoverGrid = 2 };

// The pair search tests every collider whose box comes this close, so shapes that touch
// within Box2D's overlap tolerance are never passed over by the box test.
constexpr float kPairBoxMargin = 1e-3f;
// Two circles whose gap is clearly not near zero are settled by their distance; closer
// calls go to Box2D's own overlap test, so the answer is always the one Box2D gives.
constexpr float kCircleCallBand = 1e-4f;
enum class CircleCall { Touch, Apart, Close };
// Two circles `reach` apart at most, their centres (dx, dy) apart, the first near
// (ox, oy): touching or apart when clearly so, else close (Box2D's test decides).
CircleCall CallCircles(float dx, float dy, float reach, float ox, float oy) {
    const float dd = dx * dx + dy * dy;
    const float band = kCircleCallBand * (1.0f + reach + std::fabs(ox) + std::fabs(oy));
    const float inner = reach - band;
    if (inner > 0 && dd < inner * inner) return CircleCall::Touch;
    const float outer = reach + band;
    return dd > outer * outer ? CircleCall::Apart : CircleCall::Close;
}
constexpr size_t kPartnersReserved = 8;

}  // namespace

struct Box2DPhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    Impl(Box2DPhysicsWorld& o, ContactPath c) : owner(o), world(b2Vec2(0.0f, 0.0f)), contacts(c) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetAllowSleeping(true);
        world.SetContinuousPhysics(false);
        world.SetAutoClearForces(false);
        bodies.reserve(256);
        outline.points.reserve(32);
        transformed.reserve(32);
        hull.reserve(96);
        pieceVerts.reserve(64);
        pieceCounts.reserve(8);
        fanArea.reserve(16);
        partners.reserve(256);
        moved.reserve(256);
        found.reserve(64);
        moverSlots.reserve(256);
    }

    static int32_t SlotOf(b2Fixture* f) { return static_cast<int32_t>(f->GetUserData().pointer); }

    // ---- Box2D callbacks ----
    // With the pair search Box2D's broad phase only serves tree queries: it makes no contacts.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return contacts == ContactPath::Box2D && owner.ShouldContact(SlotOf(a), SlotOf(b));
    }

    // Box2D's broad phase holds the bodies: for its contacts, or for tree queries.
    bool UsesBroadPhase() const { return contacts == ContactPath::Box2D || path == QueryPath::Tree; }

    // Whether a body is awake: Box2D's own flag where its steps run (they may wake it),
    // else the one this world last set, which nothing else reads or changes, kept without
    // touching the body (a still pick-up's body is otherwise read every step).
    bool IsAwake(const BodyRecord& rec) const { return UsesBroadPhase() ? rec.body->IsAwake() : rec.awake; }
    void SetAwake(BodyRecord& rec, bool awake) const {
        if (UsesBroadPhase()) rec.body->SetAwake(awake);
        rec.awake = awake;
    }
    // Places the body; Box2D's own body follows only while its broad phase holds it.
    void Place(BodyRecord& rec, b2Vec2 position, float angle) const {
        rec.xf.Set(position, angle);
        rec.angle = angle;
        if (UsesBroadPhase()) rec.body->SetTransform(position, angle);
    }
    // Box2D's body as the record has it, before its broad phase takes it again.
    static void BringBodyUpToDate(BodyRecord& rec) {
        rec.body->SetTransform(rec.xf.p, rec.angle);
        rec.body->SetAwake(rec.awake);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // A polygon cut into pieces: the colliders already touch through another pair.
        if (ba->GetFixtureList()->GetNext() || bb->GetFixtureList()->GetNext()) {
            for (b2ContactEdge* e = ba->GetContactList(); e; e = e->next)
                if (e->other == bb && e->contact != contact && e->contact->IsTouching()) return;
        }
        owner.ReportEnter(SlotOf(fa), SlotOf(fb));
    }

    // ---- overlap queries ----
    void RefreshQueryRecord(int slot, const BodyRecord& rec) {
        QueryRecord& q = queries[static_cast<size_t>(slot)];
        q.hasShape = false;
        const b2Transform& xf = rec.xf;
        bool first = true;
        for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
            const b2Shape* shape = f->GetShape();
            b2AABB box;
            shape->ComputeAABB(&box, xf, 0);
            if (first) {
                q.minX = box.lowerBound.x, q.minY = box.lowerBound.y, q.maxX = box.upperBound.x, q.maxY = box.upperBound.y;
                first = false;
            } else {
                q.minX = std::min(q.minX, box.lowerBound.x), q.minY = std::min(q.minY, box.lowerBound.y);
                q.maxX = std::max(q.maxX, box.upperBound.x), q.maxY = std::max(q.maxY, box.upperBound.y);
            }
            q.circle = shape->GetType() == b2Shape::e_circle;
        }
        q.hasShape = !first && std::isfinite(q.minX) && std::isfinite(q.minY) && std::isfinite(q.maxX) &&
                     std::isfinite(q.maxY);
        MarkLoose(slot);
        MarkMoved(slot);
    }

    // The collider's copy in a grid, if any, no longer counts.
    void LeaveGrids(int slot) {
        uint8_t& where = inGrid[static_cast<size_t>(slot)];
        if (where == kStillGrid) ++stillGone;
        where = kNoGrid;
    }

    // The collider's box changed: the grids' copy is stale until the next build.
    void MarkLoose(int slot) {
        QueryRecord& q = queries[static_cast<size_t>(slot)];
        LeaveGrids(slot);
        lastMoved[static_cast<size_t>(slot)] = stepNumber;
        if (!q.loose) {
            q.loose = true;
            loose.push_back(slot);
        }
    }

    PhysicsQueryGrid::Entry GridEntry(int32_t id) const {
        const QueryRecord& q = queries[static_cast<size_t>(id)];
        return PhysicsQueryGrid::Entry::Of(q.minX, q.minY, q.maxX, q.maxY, owner.JoinOrderAt(id), id, q.circle, GroupOf(q));
    }

    // ---- the tag the grids keep apart ----
    bool HasGridTag(int slot) const {
        const Collider2D* c = owner.ColliderAt(slot);
        return !gridTag.empty() && c && c->gameObject().tag == gridTag;
    }
    // Every collider's tag read again, and both grids built again with it.
    void RegroupByTag() {
        for (size_t slot = 0; slot < queries.size(); ++slot) queries[slot].tagged = HasGridTag(static_cast<int>(slot));
        tagsSeen = ObjectTag::Changes();
        gridDirty = true;
    }
    // The groups a query with this tag filter reads, the grids' tag switched when it is
    // asked for often enough.
    PhysicsQueryGrid::Groups GroupsFor(std::string_view tag) {
        if (tag.empty()) return PhysicsQueryGrid::kAllGroups;
        if (tag == gridTag) {
            otherTagRun = 0;
            return kTaggedGroups;
        }
        if (!gridTag.empty() && ++otherTagRun < kQueriesBeforeTagSwitch) return PhysicsQueryGrid::kAllGroups;
        gridTag.assign(tag.data(), tag.size());
        otherTagRun = 0;
        RegroupByTag();
        return kTaggedGroups;
    }
    bool Placed(size_t slot) const { return bodies[slot].enabled && queries[slot].hasShape; }
    bool MovedThisStep(size_t slot) const { return lastMoved[slot] == stepNumber; }

    // Both grids from scratch: what moved since the last step goes with the movers.
    void RebuildGrids() {
        still.Begin();
        movers.Begin();
        moverSlots.clear();
        for (size_t slot = 0; slot < bodies.size(); ++slot) {
            queries[slot].loose = false;
            if (!Placed(slot)) {
                inGrid[slot] = kNoGrid;
                continue;
            }
            const int32_t id = static_cast<int32_t>(slot);
            if (MovedThisStep(slot)) {
                inGrid[slot] = kMoverGrid;
                movers.Add(GridEntry(id));
                moverSlots.push_back(id);
            } else {
                inGrid[slot] = kStillGrid;
                still.Add(GridEntry(id));
            }
        }
        loose.clear();
        looseReads = 0;
        still.Build();
        movers.Build();
        stillGone = 0;
        gridDirty = false;
    }

    // The movers' grid again, with the short list in it; both grids when too many of
    // the movers have settled or too many of the still ones have gone.
    void RebuildMovers() {
        size_t settled = 0;
        for (const int32_t id : moverSlots)
            settled += inGrid[static_cast<size_t>(id)] == kMoverGrid && !MovedThisStep(static_cast<size_t>(id));
        for (const int32_t id : loose) settled += !MovedThisStep(static_cast<size_t>(id));
        if (settled > kSettledBeforeRebuild + (still.itemCount() + movers.itemCount()) / 8 ||
            stillGone > kSettledBeforeRebuild + still.itemCount() / 4) {
            RebuildGrids();
            return;
        }
        movers.Begin();
        size_t kept = 0;
        for (const int32_t id : moverSlots)
            if (inGrid[static_cast<size_t>(id)] == kMoverGrid) {
                movers.Add(GridEntry(id));
                moverSlots[kept++] = id;
            }
        moverSlots.resize(kept);
        for (const int32_t id : loose) {
            const size_t slot = static_cast<size_t>(id);
            queries[slot].loose = false;
            if (!Placed(slot)) continue;
            inGrid[slot] = kMoverGrid;
            movers.Add(GridEntry(id));
            moverSlots.push_back(id);
        }
        loose.clear();
        looseReads = 0;
        movers.Build();
    }

    void PrepareGrids() {
        // Room in both grids for every collider the world has held, so that no build
        // allocates once the match has seen its crowd, however the colliders spread.
        if (still.reservedItems() < bodies.size()) {
            const size_t room = 2 * bodies.size() + 256;
            still.Reserve(room);
            movers.Reserve(room);
            moverSlots.reserve(room);
        }
        // A tag changed somewhere: the groups may be stale.
        if (!gridTag.empty() && ObjectTag::Changes() != tagsSeen) RegroupByTag();
        if (gridDirty) RebuildGrids();
        else if (loose.size() > kLooseBeforeRebuild + (still.itemCount() + movers.itemCount()) / 16 ||
                 looseReads > kLooseReadsPerMover * (movers.itemCount() + loose.size()) + 1024)
            RebuildMovers();
    }

    void QueryGrid(b2Vec2 centre, float radius) {
        const PhysicsQueryGrid::Groups groups = GroupsFor(owner.QueryTag());
        PrepareGrids();
        const float minX = centre.x - radius, minY = centre.y - radius, maxX = centre.x + radius, maxY = centre.y + radius;
        const auto cutOff = [this] { return owner.QueryCutOff(); };
        still.Query(minX, minY, maxX, maxY, cutOff, [&](const PhysicsQueryGrid::Entry& e) {
            if (inGrid[static_cast<size_t>(e.id)] == kStillGrid) TestCandidate(e, centre, radius);
        }, groups);
        movers.Query(minX, minY, maxX, maxY, cutOff, [&](const PhysicsQueryGrid::Entry& e) {
            if (inGrid[static_cast<size_t>(e.id)] == kMoverGrid) TestCandidate(e, centre, radius);
        }, groups);
        looseReads += loose.size();
        for (const int32_t id : loose) {
            const QueryRecord& q = queries[static_cast<size_t>(id)];
            if (!q.hasShape || !bodies[static_cast<size_t>(id)].enabled) continue;
            if (q.minX > maxX || q.maxX < minX || q.minY > maxY || q.maxY < minY) continue;
            const uint64_t key = owner.JoinOrderAt(id);
            if (key >= owner.QueryCutOff()) continue;
            TestCandidate(PhysicsQueryGrid::Entry::Of(q.minX, q.minY, q.maxX, q.maxY, key, id, q.circle), centre, radius);
        }
    }

    // The grids and the short list hold each live collider once, so every hit is new.
    void TestCandidate(const PhysicsQueryGrid::Entry& e, b2Vec2 centre, float radius) {
        // A circle is settled by its box (the circle's); a polygon's box first, by its
        // nearest point: most polygon candidates end there.
        if (e.circle()) {
            const float r = radius + 0.5f * (e.maxX - e.minX);
            const float dx = centre.x - 0.5f * (e.minX + e.maxX), dy = centre.y - 0.5f * (e.minY + e.maxY);
            if (dx * dx + dy * dy > r * r) return;
        } else {
            const float dx = std::max(std::max(e.minX - centre.x, centre.x - e.maxX), 0.0f);
            const float dy = std::max(std::max(e.minY - centre.y, centre.y - e.maxY), 0.0f);
            if (dx * dx + dy * dy > radius * radius) return;
        }
        Collider2D* collider = owner.ColliderAt(e.id);
        if (!collider || !owner.QueryWants(*collider)) return;
        if (!e.circle() && !PolygonTouches(bodies[static_cast<size_t>(e.id)], centre, radius)) return;
        owner.AddHit(*collider, e.key);
    }

    // Whether a body of polygon pieces meets the circle.
    static bool PolygonTouches(const BodyRecord& rec, b2Vec2 centre, float radius) {
        const b2Vec2 p = b2MulT(rec.xf, centre);
        for (const b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext())
            if (CircleTouchesPolygon(p, radius, *static_cast<const b2PolygonShape*>(f->GetShape()))) return true;
        return false;
    }


    // ---- the pair search ----
    // A collider whose place or shape changed: its pairs are tested again next step.
    void MarkMoved(int slot) {
        if (contacts != ContactPath::Pairs) return;
        uint8_t& flag = movedFlag[static_cast<size_t>(slot)];
        if (!flag) {
            flag = 1;
            moved.push_back(slot);
        }
    }

    void Unpair(int32_t slot, int32_t other) {
        std::vector<int32_t>& list = partners[static_cast<size_t>(other)];
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == slot) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }

    // Forgets every pair of the collider: the next touch reports again.
    void DropPairs(int32_t slot) {
        if (static_cast<size_t>(slot) >= partners.size()) return;
        std::vector<int32_t>& list = partners[static_cast<size_t>(slot)];
        for (const int32_t other : list) Unpair(slot, other);
        touchingPairs -= list.size();
        list.clear();
    }

    // Box2D's own answer for two shapes (their overlap test, tolerance included).
    bool ShapesTouch(int32_t slotA, int32_t slotB) const {
        if (slotB < slotA) std::swap(slotA, slotB);  // one order, whichever side moved
        const BodyRecord& ra = bodies[static_cast<size_t>(slotA)];
        const BodyRecord& rb = bodies[static_cast<size_t>(slotB)];
        const b2Body* a = ra.body;
        const b2Body* b = rb.body;
        const b2Transform& xa = ra.xf;
        const b2Transform& xb = rb.xf;
        for (const b2Fixture* fa = a->GetFixtureList(); fa; fa = fa->GetNext())
            for (const b2Fixture* fb = b->GetFixtureList(); fb; fb = fb->GetNext()) {
                const b2Shape* sa = fa->GetShape();
                const b2Shape* sb = fb->GetShape();
                if (sa->GetType() == b2Shape::e_circle && sb->GetType() == b2Shape::e_circle) {
                    const auto* ca = static_cast<const b2CircleShape*>(sa);
                    const auto* cb = static_cast<const b2CircleShape*>(sb);
                    const b2Vec2 d = b2Mul(xb, cb->m_p) - b2Mul(xa, ca->m_p);
                    const CircleCall call = CallCircles(d.x, d.y, ca->m_radius + cb->m_radius, xa.p.x, xa.p.y);
                    if (call == CircleCall::Touch) return true;
                    if (call == CircleCall::Apart) continue;
                }
                if (b2TestOverlap(sa, 0, sb, 0, xa, xb)) return true;
            }
        return false;
    }

    void ConsiderPair(int32_t self, const QueryRecord& box, int32_t other) {
        // A pair of two movers is settled once, by the search of whichever comes first.
        if (other == self || pairSearched[static_cast<size_t>(other)] == pairPass || !owner.ShouldContact(self, other))
            return;
        const QueryRecord& q = queries[static_cast<size_t>(other)];
        if (q.minX > box.maxX + kPairBoxMargin || q.maxX < box.minX - kPairBoxMargin ||
            q.minY > box.maxY + kPairBoxMargin || q.maxY < box.minY - kPairBoxMargin)
            return;
        if (box.circle && q.circle) {
            // Two circles are settled from their boxes (a circle's box is the circle's),
            // without reading Box2D's bodies, unless the call is close: that goes to
            // Box2D's own test as before, so the answer is the same.
            const float ax = 0.5f * (box.minX + box.maxX), ay = 0.5f * (box.minY + box.maxY);
            const CircleCall call = CallCircles(0.5f * (q.minX + q.maxX) - ax, 0.5f * (q.minY + q.maxY) - ay,
                                                0.5f * (box.maxX - box.minX + q.maxX - q.minX), ax, ay);
            if (call == CircleCall::Touch) found.push_back(other);
            if (call != CircleCall::Close) return;
        }
        if (ShapesTouch(self, other)) found.push_back(other);
    }

    // The pairs of every collider that moved since the last step, found again: pairs
    // that stopped touching are forgotten, pairs that began are reported.
    void FindPairs() {
        if (moved.empty()) return;
        PrepareGrids();
        if (++pairPass == 0) {  // wrapped round: forget every old pass
            std::fill(pairSearched.begin(), pairSearched.end(), 0u);
            pairPass = 1;
        }
        const auto noCutOff = [] { return UINT64_MAX; };
        for (const int32_t self : moved) {
            movedFlag[static_cast<size_t>(self)] = 0;
            const QueryRecord box = queries[static_cast<size_t>(self)];
            if (!box.contacts) {
                // Its layer touches none: it has no pairs, and the others' searches pass
                // over it.
                DropPairs(self);
                pairSearched[static_cast<size_t>(self)] = pairPass;
                continue;
            }
            found.clear();
            if (bodies[static_cast<size_t>(self)].enabled && box.hasShape) {
                const float minX = box.minX - kPairBoxMargin, minY = box.minY - kPairBoxMargin;
                const float maxX = box.maxX + kPairBoxMargin, maxY = box.maxY + kPairBoxMargin;
                still.Query(minX, minY, maxX, maxY, noCutOff, [&](const PhysicsQueryGrid::Entry& e) {
                    if (inGrid[static_cast<size_t>(e.id)] == kStillGrid) ConsiderPair(self, box, e.id);
                }, kContactGroups);
                movers.Query(minX, minY, maxX, maxY, noCutOff, [&](const PhysicsQueryGrid::Entry& e) {
                    if (inGrid[static_cast<size_t>(e.id)] == kMoverGrid) ConsiderPair(self, box, e.id);
                }, kContactGroups);
                looseReads += loose.size();
                for (const int32_t id : loose) {
                    const QueryRecord& q = queries[static_cast<size_t>(id)];
                    if (q.contacts && q.hasShape && bodies[static_cast<size_t>(id)].enabled) ConsiderPair(self, box, id);
                }
            }
            // Stamps: `mark` for what touches now, `mark + 1` for what touched before too.
            pairStamp += 2;
            if (pairStamp < 2) {  // wrapped round: forget every old stamp
                std::fill(pairMarks.begin(), pairMarks.end(), 0u);
                pairStamp = 2;
            }
            const uint32_t mark = pairStamp;
            for (const int32_t other : found) pairMarks[static_cast<size_t>(other)] = mark;
            std::vector<int32_t>& list = partners[static_cast<size_t>(self)];
            for (size_t i = 0; i < list.size();) {
                const int32_t other = list[i];
                // Settled by the other's own search this step (both sides are up to date).
                if (pairSearched[static_cast<size_t>(other)] == pairPass) {
                    ++i;
                    continue;
                }
                if (pairMarks[static_cast<size_t>(other)] == mark) {
                    pairMarks[static_cast<size_t>(other)] = mark + 1;
                    ++i;
                    continue;
                }
                Unpair(self, other);
                list[i] = list.back();
                list.pop_back();
                --touchingPairs;
            }
            for (const int32_t other : found) {
                if (pairMarks[static_cast<size_t>(other)] != mark) continue;
                list.push_back(other);
                partners[static_cast<size_t>(other)].push_back(self);
                ++touchingPairs;
                owner.ReportEnter(self, other);
            }
            pairSearched[static_cast<size_t>(self)] = pairPass;
        }
        moved.clear();
    }

    // ---- the tree path: Box2D's broad phase finds the candidates ----
    struct TreeQuery final : b2QueryCallback {
        Impl& impl;
        b2Vec2 centre;
        float radius;
        uint32_t stamp;
        TreeQuery(Impl& i, b2Vec2 c, float r, uint32_t s) : impl(i), centre(c), radius(r), stamp(s) {}

        // Each fixture whose (fattened) box touches the query box; a polygon cut into
        // pieces reports each piece, so a collider is settled once per query.
        bool ReportFixture(b2Fixture* fixture) override {
            const int32_t slot = SlotOf(fixture);
            uint32_t& seen = impl.queryStamps[static_cast<size_t>(slot)];
            if (seen == stamp) return true;
            Collider2D* collider = impl.owner.ColliderAt(slot);
            if (!collider || impl.owner.JoinOrderAt(slot) >= impl.owner.QueryCutOff() ||
                !impl.owner.QueryWants(*collider)) {
                seen = stamp;
                return true;
            }
            const b2Shape* shape = fixture->GetShape();
            const b2Transform& xf = fixture->GetBody()->GetTransform();
            bool hit;
            if (shape->GetType() == b2Shape::e_circle) {
                const auto* circle = static_cast<const b2CircleShape*>(shape);
                const float r = radius + circle->m_radius;
                hit = b2DistanceSquared(b2Mul(xf, circle->m_p), centre) <= r * r;
            } else {
                hit = CircleTouchesPolygon(b2MulT(xf, centre), radius, *static_cast<const b2PolygonShape*>(shape));
            }
            if (hit) {
                seen = stamp;
                impl.owner.AddHit(*collider, impl.owner.JoinOrderAt(slot));
            }
            return true;
        }
    };

    void QueryTree(b2Vec2 centre, float radius) {
        if (++queryStamp == 0) {  // wrapped round: forget every old stamp
            std::fill(queryStamps.begin(), queryStamps.end(), 0u);
            queryStamp = 1;
        }
        TreeQuery query(*this, centre, radius, queryStamp);
        b2AABB box;
        box.lowerBound = b2Vec2(centre.x - radius, centre.y - radius);
        box.upperBound = b2Vec2(centre.x + radius, centre.y + radius);
        world.QueryAABB(&query, box);
    }

    // The closest feature of a convex polygon to a point, as Box2D's circle contact finds it.
    static bool CircleTouchesPolygon(b2Vec2 p, float r, const b2PolygonShape& poly) {
        const int32 n = poly.m_count;
        float separation = -b2_maxFloat;
        int32 face = 0;
        for (int32 i = 0; i < n; ++i) {
            float s = b2Dot(poly.m_normals[i], p - poly.m_vertices[i]);
            if (s > r) return false;
            if (s > separation) {
                separation = s;
                face = i;
            }
        }
        if (separation <= 0) return true;  // the centre is inside
        b2Vec2 v1 = poly.m_vertices[face];
        b2Vec2 v2 = poly.m_vertices[face + 1 < n ? face + 1 : 0];
        if (b2Dot(p - v1, v2 - v1) <= 0) return b2DistanceSquared(p, v1) <= r * r;
        if (b2Dot(p - v2, v1 - v2) <= 0) return b2DistanceSquared(p, v2) <= r * r;
        return true;  // face region: separation <= r
    }

    // ---- bodies ----
    BodyRecord& Record(int slot) {
        if (static_cast<size_t>(slot) >= bodies.size()) {
            bodies.resize(static_cast<size_t>(slot) + 1);
            queries.resize(bodies.size());
            inGrid.resize(bodies.size(), kNoGrid);
            lastMoved.resize(bodies.size(), 0u);
            queryStamps.resize(bodies.size(), 0u);
            const size_t had = partners.size();
            partners.resize(bodies.size());
            // Room for the pairs a collider usually has, so steady steps add pairs in place.
            for (size_t i = had; i < partners.size(); ++i) partners[i].reserve(kPartnersReserved);
            movedFlag.resize(bodies.size(), 0);
            pairMarks.resize(bodies.size(), 0u);
            pairSearched.resize(bodies.size(), 0u);
        }
        return bodies[static_cast<size_t>(slot)];
    }

    void CreateBody(int slot, BodyRecord& rec) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        def.awake = true;
        def.enabled = false;  // enabled once placed and shaped
        def.userData.pointer = static_cast<uintptr_t>(slot);
        rec = BodyRecord{};
        rec.body = world.CreateBody(&def);
    }

    // Places the body where the scene has the collider and rebuilds the shapes when the
    // collider's numbers or its scale changed. `force` re-applies both.
    void Follow(int slot, BodyRecord& rec, Collider2D& collider, bool force) {
        const Affine2 m = collider.gameObject().LocalToWorld();
        const bool moved = force || !rec.placedValid || !SameMatrix(m, rec.placed);
        const bool numbersChanged = rec.shapeVersion != collider.shapeVersion();
        if (!moved && !numbersChanged) {
            if (IsAwake(rec) && ++rec.stillSteps >= kStillStepsBeforeSleep) SetAwake(rec, false);
            return;
        }
        const float angle = (m.a == 0 && m.b == 0) ? 0.0f : math::Atan2(m.b, m.a);
        float cs, sn;
        math::SinCos(angle, sn, cs);
        // The part of the world matrix that is left once the body's rotation is taken out:
        // scale, mirror and shear, which Box2D bodies cannot carry, so the shapes do.
        const float linear[4] = {cs * m.a + sn * m.b, -sn * m.a + cs * m.b, cs * m.c + sn * m.d, -sn * m.c + cs * m.d};
        bool linearChanged = rec.shapeVersion == 0;
        for (int i = 0; i < 4 && !linearChanged; ++i)
            linearChanged = std::fabs(linear[i] - rec.linear[i]) > kShapeTolerance * std::max(1.0f, std::fabs(linear[i]));
        if (numbersChanged || linearChanged || force) {
            if (numbersChanged) CheckOutline(collider);
            BuildShapes(slot, rec, collider, linear);
        }
        rec.placed = m;
        rec.placedValid = true;
        rec.stillSteps = 0;
        // Also re-synchronises the fixtures' proxies after a shape change.
        Place(rec, b2Vec2(m.tx, m.ty), angle);
        SetAwake(rec, true);
        RefreshQueryRecord(slot, rec);
    }

    // Bad content (a shape with no area before any scaling) gets one log line per change.
    void CheckOutline(Collider2D& collider) {
        collider.GetOutline(outline);
        bool empty;
        if (outline.type == ColliderShapeType::Circle) {
            empty = !(outline.radius > 0) || !std::isfinite(outline.radius);
        } else {
            PhysicsGeometry::ConvexHull(outline.points, hull, kWeld);
            empty = hull.size() < 3 || PhysicsGeometry::SignedArea(hull) <= kMinPieceArea;
        }
        if (empty)
            Log::Warning("Collider on '" + collider.gameObject().name + "' has no area; it touches nothing");
    }

    void BuildShapes(int slot, BodyRecord& rec, Collider2D& collider, const float linear[4]) {
        collider.GetOutline(outline);
        std::copy(linear, linear + 4, rec.linear);
        rec.shapeVersion = collider.shapeVersion();
        const auto apply = [&](Vector2 p) { return b2Vec2(linear[0] * p.x + linear[2] * p.y, linear[1] * p.x + linear[3] * p.y); };

        pieceVerts.clear();
        pieceCounts.clear();
        bool circle = outline.type == ColliderShapeType::Circle;
        b2Vec2 circleCentre(0, 0);
        float circleRadius = 0;
        if (circle) {
            const float scale = std::max(math::Hypot(linear[0], linear[1]), math::Hypot(linear[2], linear[3]));
            circleCentre = apply(outline.centre);
            circleRadius = outline.radius * scale;
            if (circleRadius > 0 && std::isfinite(circleRadius) && std::isfinite(circleCentre.x) &&
                std::isfinite(circleCentre.y))
                pieceCounts.push_back(1);
        } else {
            transformed.clear();
            for (Vector2 p : outline.points) {
                b2Vec2 q = apply(p);
                if (std::isfinite(q.x) && std::isfinite(q.y)) transformed.push_back({q.x, q.y});
            }
            PhysicsGeometry::ConvexHull(transformed, hull, kWeld);
            const size_t n = hull.size();
            if (n >= 3 && PhysicsGeometry::SignedArea(hull) > kMinPieceArea) {
                // A fan of pieces of at most b2_maxPolygonVertices points sharing hull[0].
                for (size_t start = 1; start + 1 < n;) {
                    size_t end = std::min(start + (b2_maxPolygonVertices - 2), n - 1);
                    size_t first = pieceVerts.size();
                    pieceVerts.push_back(b2Vec2(hull[0].x, hull[0].y));
                    for (size_t i = start; i <= end; ++i) pieceVerts.push_back(b2Vec2(hull[i].x, hull[i].y));
                    size_t count = pieceVerts.size() - first;
                    fanArea.clear();
                    for (size_t i = first; i < pieceVerts.size(); ++i) fanArea.push_back({pieceVerts[i].x, pieceVerts[i].y});
                    if (PhysicsGeometry::SignedArea(fanArea) > kMinPieceArea) pieceCounts.push_back(static_cast<int>(count));
                    else pieceVerts.resize(first);
                    start = end;
                }
            }
        }

        int have = 0;
        for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) ++have;
        const int want = static_cast<int>(pieceCounts.size());
        if (have != want) {
            // Only a change in the number of pieces rebuilds fixtures (ongoing overlaps
            // then report again, with either contact path); a size change reshapes them
            // in place.
            while (b2Fixture* f = rec.body->GetFixtureList()) rec.body->DestroyFixture(f);
            if (contacts == ContactPath::Pairs) DropPairs(slot);
            for (int i = 0; i < want; ++i) {
                b2CircleShape c;
                b2PolygonShape p;
                b2FixtureDef def;
                def.isSensor = true;
                def.density = 0.0f;
                def.userData.pointer = static_cast<uintptr_t>(slot);
                if (circle) {
                    c.m_radius = 1;
                    def.shape = &c;
                } else {
                    p.SetAsBox(1, 1);
                    def.shape = &p;
                }
                rec.body->CreateFixture(&def);
            }
        }
        size_t vert = 0;
        int piece = 0;
        for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext(), ++piece) {
            if (circle) {
                auto* c = static_cast<b2CircleShape*>(f->GetShape());
                c->m_p = circleCentre;
                c->m_radius = circleRadius;
            } else {
                auto* p = static_cast<b2PolygonShape*>(f->GetShape());
                const int count = pieceCounts[static_cast<size_t>(piece)];
                p->Set(&pieceVerts[vert], count);
                p->m_radius = 0.0f;  // exact outline: no skin, so contacts match the queries
                vert += static_cast<size_t>(count);
            }
        }
    }

    Box2DPhysicsWorld& owner;
    b2World world;
    std::vector<BodyRecord> bodies;
    ColliderOutline outline;
    std::vector<Vector2> transformed, hull, fanArea;
    std::vector<b2Vec2> pieceVerts;
    std::vector<int> pieceCounts;
    std::vector<QueryRecord> queries;  // by slot, like bodies
    std::vector<int32_t> loose;        // slots whose box changed since the grids were built
    // By slot: which grid's copy of the collider is its live box (kept apart from the
    // records so the check stays in cache), and the step it last moved or joined in.
    std::vector<uint8_t> inGrid;
    std::vector<uint32_t> lastMoved;
    PhysicsQueryGrid still, movers;
    std::vector<int32_t> moverSlots;  // what the movers' grid was built from
    size_t stillGone = 0;             // of the still grid, the colliders moved or gone since its build
    size_t looseReads = 0;            // short-list entries read by queries since the movers' grid was built
    uint32_t stepNumber = 0;
    bool gridDirty = true;
    // The tag whose colliders the grids keep in group 1 (none until a tagged query), the
    // tag changes counted when the groups were last read, and the tagged queries in a
    // row that asked for another tag.
    std::string gridTag;
    uint64_t tagsSeen = 0;
    int otherTagRun = 0;
    QueryPath path = QueryPath::Grid;
    ContactPath contacts = ContactPath::Pairs;
    // The pair search, by slot: the colliders each one touches (both sides list the
    // pair), whether it waits on `moved`, and the stamps of the running search.
    std::vector<std::vector<int32_t>> partners;
    std::vector<uint8_t> movedFlag;
    std::vector<uint32_t> pairMarks;
    std::vector<int32_t> moved, found;
    uint32_t pairStamp = 0;
    // By slot: the pass of the pair search that last searched from it.
    std::vector<uint32_t> pairSearched;
    uint32_t pairPass = 0;
    size_t touchingPairs = 0;
    std::vector<uint32_t> queryStamps;  // by slot: the last tree query that settled it
    uint32_t queryStamp = 0;
};

Box2DPhysicsWorld::Box2DPhysicsWorld(Engine& engine, ContactPath contacts)
    : PhysicsWorld(engine), impl_(std::make_unique<Impl>(*this, contacts)) {
    AdoptLiveColliders();
}

Box2DPhysicsWorld::~Box2DPhysicsWorld() = default;

void Box2DPhysicsWorld::SetQueryPath(QueryPath path) {
    Impl& impl = *impl_;
    const bool before = impl.UsesBroadPhase();
    impl.path = path;
    impl.gridDirty = true;
    if (impl.UsesBroadPhase() == before) return;
    // With the pair search the broad phase holds the bodies only for tree queries; a
    // body it takes is first put where the record has it.
    for (BodyRecord& rec : impl.bodies) {
        if (!rec.body) continue;
        if (!before) Impl::BringBodyUpToDate(rec);
        if (rec.enabled) rec.body->SetEnabled(!before);
        if (before) rec.awake = rec.body->IsAwake();  // Box2D's steps may have woken it
    }
}
Box2DPhysicsWorld::QueryPath Box2DPhysicsWorld::queryPath() const { return impl_->path; }
Box2DPhysicsWorld::ContactPath Box2DPhysicsWorld::contactPath() const { return impl_->contacts; }

int Box2DPhysicsWorld::bodyCount() const { return impl_->world.GetBodyCount(); }
int Box2DPhysicsWorld::contactCount() const {
    if (impl_->contacts == ContactPath::Pairs) return static_cast<int>(impl_->touchingPairs);
    return impl_->world.GetContactCount();
}
int Box2DPhysicsWorld::fixtureCount() const {
    int n = 0;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

void Box2DPhysicsWorld::BackendAdd(int slot, Collider2D& collider) {
    BodyRecord& rec = impl_->Record(slot);
    if (!rec.body) impl_->CreateBody(slot, rec);
    impl_->queries[static_cast<size_t>(slot)].tagged = impl_->HasGridTag(slot);
    impl_->queries[static_cast<size_t>(slot)].contacts = MakesContacts(slot);
    // Placed before it is enabled, so a pooled object reused elsewhere never touches
    // what lies at its old place.
    impl_->Follow(slot, rec, collider, true);
    if (impl_->UsesBroadPhase()) rec.body->SetEnabled(true);
    impl_->SetAwake(rec, true);
    rec.enabled = true;
}

void Box2DPhysicsWorld::BackendRemove(int slot) {
    BodyRecord& rec = impl_->Record(slot);
    // Queries pass over it from now on, wherever they find it.
    if (rec.body) rec.body->SetEnabled(false);
    rec.enabled = false;
    impl_->LeaveGrids(slot);
    impl_->DropPairs(slot);
}

void Box2DPhysicsWorld::BackendForget(int slot) {
    BodyRecord& rec = impl_->Record(slot);
    if (rec.body) impl_->world.DestroyBody(rec.body);
    rec = BodyRecord{};
    QueryRecord& q = impl_->queries[static_cast<size_t>(slot)];
    const bool onList = q.loose;  // the list may still name the slot
    q = QueryRecord{};
    q.loose = onList;
    impl_->LeaveGrids(slot);
    impl_->DropPairs(slot);
}

void Box2DPhysicsWorld::BackendSync(int slot, Collider2D& collider) {
    BodyRecord& rec = impl_->Record(slot);
    if (rec.body) impl_->Follow(slot, rec, collider, false);
}

void Box2DPhysicsWorld::BackendRefilter(int slot) {
    Impl& impl = *impl_;
    BodyRecord& rec = impl.Record(slot);
    QueryRecord& q = impl.queries[static_cast<size_t>(slot)];
    const bool contacts = MakesContacts(slot);
    // In the grids by its group: a new group waits on the short list for the next build.
    if (q.contacts != contacts) {
        q.contacts = contacts;
        if (rec.enabled) impl.MarkLoose(slot);
    }
    if (!rec.body) return;
    if (impl.contacts == ContactPath::Pairs) {
        // Its pairs are settled again by the next search, under the new rules.
        if (rec.enabled) impl.MarkMoved(slot);
        return;
    }
    // Box2D asks the contact filter again at its next step about the pairs it has; new
    // pairs are looked for only when a body is placed, so the body is placed again where
    // it is (its pairs are then found at once, as those of a moved body are), and woken,
    // since contacts between sleeping bodies are not updated.
    for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    impl.Place(rec, rec.xf.p, rec.angle);
    rec.stillSteps = 0;
    impl.SetAwake(rec, true);
}

void Box2DPhysicsWorld::BackendSimulate(float /*fixedDeltaTime*/) {
    // No time passes inside Box2D: transforms come from the scene, and a zero step runs
    // only the broad phase's pair search and the contact update (no islands, no solver
    // allocations). With the world's own pair search it only keeps the broad phase's
    // moved proxies in step for tree queries, and makes no contacts.
    Impl& impl = *impl_;
    if (impl.UsesBroadPhase()) impl.world.Step(0.0f, 1, 1);
    if (impl.contacts == ContactPath::Pairs) impl.FindPairs();
    ++impl.stepNumber;
}

void Box2DPhysicsWorld::BackendQueryCircle(Vector2 centre, float radius) {
    // Box2D's tree serves the contacts; queries use the flat grid, built at most once a
    // step. Measured in bench/PhysicsBench.cpp (4,000 colliders) it answers a bot's scan
    // in about a third of the time b2World::QueryAABB takes, and bench/BotBench.cpp's
    // crowded frames (a thousand fish each eating and scanning every frame) run faster on
    // it too. The tree stays as the reference the tests and benchmarks compare with.
    Impl& impl = *impl_;
    const b2Vec2 c(centre.x, centre.y);
    if (impl.path == QueryPath::Tree) {
        impl.QueryTree(c, radius);
        return;
    }
    impl.QueryGrid(c, radius);
}

std::unique_ptr<PhysicsWorld> CreateBox2DPhysicsWorld(Engine& engine) {
    return std::make_unique<Box2DPhysicsWorld>(engine);
}

}  // namespace reef
