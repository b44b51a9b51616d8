/*
 * Registers colliders in reusable slots, steps the backend, and turns the overlaps it reports into
 * trigger-enter calls and query answers. Attach gives a collider its slot and join order, and
 * SetLive then switches it in and out of simulation. Step reads transforms, lets the backend
 * simulate and call ReportEnter, then delivers the collected contacts. Handlers may change
 * colliders in the middle of delivery, so each contact carries slot epochs that are compared again
 * before every call. OverlapCircle sets up query state that AddHit and TrimHits share while the
 * backend searches.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

namespace {
PhysicsWorld* g_current = nullptr;

// The object or one of its parents is waiting to be destroyed.
bool BeingDestroyed(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->IsDestroyed()) return true;
    return false;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    // All bits set: every pair of layers touches at first.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
    previous_ = g_current;
    g_current = this;
    slots_.reserve(256);
    listeners_.reserve(256);
    live_.reserve(256);
    pending_.reserve(256);
    delivering_.reserve(256);
    hits_.reserve(96);
    engine_.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveSystem(this);
    // The backend has already torn down its bodies; colliders that outlive the world
    // just forget it.
    for (Slot& s : slots_)
        if (s.collider) {
            s.collider->world_ = nullptr;
            s.collider->slot_ = -1;
        }
    if (g_current == this) g_current = previous_;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

void PhysicsWorld::AdoptLiveColliders() {
    std::vector<Collider2D*> found;
    engine_.ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy()) o.GetComponents(found);
    });
    for (Collider2D* c : found) {
        // A collider already registered with a world, this one or another, keeps its place.
        if (c->world_ || !c->isActiveAndEnabled()) continue;
        // Attach must come first, since SetLive finds the slot through the collider.
        Attach(*c);
        SetLive(*c, true);
    }
}

// ---- collider plumbing --------------------------------------------------------------

void PhysicsWorld::Attach(Collider2D& collider) {
    int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int32_t>(slots_.size());
        slots_.emplace_back();
        listeners_.emplace_back();
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.collider = &collider;
    s.object = &collider.gameObject();
    // Slots are reused but join orders are not, so a newcomer in an old slot still sorts after
    // every collider that joined earlier. The slot's epoch is deliberately left running, so
    // contacts recorded for its former owner cannot match.
    s.order = ++nextOrder_;
    s.liveIndex = -1;
    listeners_[static_cast<size_t>(slot)] = {};
    collider.world_ = this;
    collider.slot_ = slot;
    collider.joinOrder_ = s.order;
}

void PhysicsWorld::SetLive(Collider2D& collider, bool live) {
    int32_t slot = collider.slot_;
    Slot& s = slots_[static_cast<size_t>(slot)];
    // liveIndex doubles as the live flag. Asking for the present state does nothing, so Detach can
    // call this whatever the state is.
    if (live == (s.liveIndex >= 0)) return;
    if (live) {
        ++s.epoch;
        // Read before BackendAdd, so that ShouldContact judges the collider by its current layer
        // from the start.
        s.layer = s.object->layer;
        s.liveIndex = static_cast<int32_t>(live_.size());
        live_.push_back(slot);
        BackendAdd(slot, collider);
    } else {
        // Removal in constant time: the last entry fills the gap. With live_ holding 4, 7, 9,
        // removing slot 7 moves 9 to index 1 and leaves 4, 9.
        int32_t last = live_.back();
        live_[static_cast<size_t>(s.liveIndex)] = last;
        slots_[static_cast<size_t>(last)].liveIndex = s.liveIndex;
        live_.pop_back();
        // Has to follow the move above: when the removed slot is itself the last one, that move
        // has just written its old index back.
        s.liveIndex = -1;
        ++s.epoch;  // contacts recorded while it was live are stale now
        BackendRemove(slot);
    }
}

void PhysicsWorld::Detach(Collider2D& collider) {
    // Takes the collider out of contacts and queries before BackendForget frees what the slot
    // holds; both need the slot number, so it is cleared last.
    SetLive(collider, false);
    int32_t slot = collider.slot_;
    BackendForget(slot);
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.collider = nullptr;
    s.object = nullptr;
    ++s.epoch;
    freeSlots_.push_back(slot);
    collider.world_ = nullptr;
    collider.slot_ = -1;
}

const PhysicsWorld::Slot* PhysicsWorld::SlotAt(int slot) const {
    return slot < 0 || static_cast<size_t>(slot) >= slots_.size() ? nullptr : &slots_[static_cast<size_t>(slot)];
}

Collider2D* PhysicsWorld::ColliderAt(int slot) const {
    const Slot* s = SlotAt(slot);
    return s ? s->collider : nullptr;
}

// ---- stepping -----------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < live_.size(); ++i) {
        int32_t slot = live_[i];
        Slot& s = slots_[static_cast<size_t>(slot)];
        if (s.object->layer != s.layer) {
            // Only a different mask can change a pair's verdict. The mask table is symmetric, so
            // comparing the two layers' own rows is enough.
            const bool ruled = LayerMask(s.layer) != LayerMask(s.object->layer);
            s.layer = s.object->layer;
            if (ruled) BackendRefilter(slot);
        }
        BackendSync(slot, *s.collider);
    }
}

// ---- layers -------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerInRange(layerA) || !LayerInRange(layerB)) {
        Log::Warning("IgnoreLayerCollision(" + std::to_string(layerA) + ", " + std::to_string(layerB) +
                     "): layers are 0 to 31; ignored");
        return;
    }
    // Kept to detect a call that changes nothing, which then spares the backend any refiltering.
    const uint32_t before[2] = {layerMasks_[layerA], layerMasks_[layerB]};
    // Both directions are set to keep the table symmetric: ignoring 3 and 8 clears bit 8 in mask 3
    // and bit 3 in mask 8. With equal layers the same bit is simply written twice.
    const auto set = [ignore](uint32_t& mask, int bit) {
        if (ignore) mask &= ~(1u << bit);
        else mask |= 1u << bit;
    };
    set(layerMasks_[layerA], layerB);
    set(layerMasks_[layerB], layerA);
    if (layerMasks_[layerA] == before[0] && layerMasks_[layerB] == before[1]) return;
    for (const int32_t slot : live_) {
        // Through RuleLayer, so that objects on layers outside the table are refiltered when layer
        // 0's rules change.
        const int layer = RuleLayer(slots_[static_cast<size_t>(slot)].layer);
        if (layer == layerA || layer == layerB) BackendRefilter(slot);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!LayerInRange(layerA) || !LayerInRange(layerB)) return false;
    // One direction suffices because the table is symmetric.
    return !(layerMasks_[layerA] & (1u << layerB));
}

bool PhysicsWorld::MakesContacts(int slot) const {
    const Slot* s = SlotAt(slot);
    return s && LayerMask(s->layer) != 0;
}

void PhysicsWorld::Step(float fixedDeltaTime) {
    // A handler runs inside DeliverContacts; a nested step would swap delivering_ while the outer
    // loop is still walking it.
    if (inStep_) {
        Log::Warning("PhysicsWorld::Step called from inside a physics step; ignored");
        return;
    }
    inStep_ = true;
    ++stepCount_;
    SyncTransforms();
    BackendSimulate(fixedDeltaTime);
    DeliverContacts();
    inStep_ = false;
}

bool PhysicsWorld::ShouldContact(int slotA, int slotB) const {
    // From the slots alone: the pair search asks this of every candidate.
    const Slot* a = SlotAt(slotA);
    const Slot* b = SlotAt(slotB);
    // Liveness is not tested here; ReportEnter does that.
    if (!a || !b || !a->collider || !b->collider || a->object == b->object) return false;
    return (LayerMask(a->layer) >> RuleLayer(b->layer)) & 1u;
}

// Takes the pair either way round and stores the earlier joiner first: orders 9 and 4 are kept as
// 4, 9. The epochs are captured now, so any later change of liveness makes the contact stale. Both
// slots must be within the table, as they are not range-checked.
void PhysicsWorld::ReportEnter(int slotA, int slotB) {
    const Slot& a = slots_[static_cast<size_t>(slotA)];
    const Slot& b = slots_[static_cast<size_t>(slotB)];
    if (!a.collider || !b.collider || a.liveIndex < 0 || b.liveIndex < 0) return;
    if (a.order < b.order) pending_.push_back({a.order, b.order, slotA, slotB, a.epoch, b.epoch});
    else pending_.push_back({b.order, a.order, slotB, slotA, b.epoch, a.epoch});
}

// ---- delivery -----------------------------------------------------------------------

void PhysicsWorld::DeliverContacts() {
    if (pending_.empty()) return;
    // Contacts reported while handlers run land in pending_ and wait for the next round, leaving
    // the list being walked untouched.
    delivering_.swap(pending_);
    pending_.clear();
    // Sorting makes delivery independent of the order the backend found the pairs in: (2,9),
    // (1,5), (2,3) go out as (1,5), (2,3), (2,9).
    std::sort(delivering_.begin(), delivering_.end(), [](const PendingContact& x, const PendingContact& y) {
        return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
    });
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const PendingContact p = delivering_[i];
        DeliverSide(p.slotA, p.epochA, p.slotB, p.epochB);
        DeliverSide(p.slotB, p.epochB, p.slotA, p.epochA);
    }
    delivering_.clear();
}

bool PhysicsWorld::Deliverable(int32_t slot, uint32_t epoch) const {
    const Slot& s = slots_[static_cast<size_t>(slot)];
    // The epoch catches a collider that was switched off and on again. A contact recorded at epoch
    // 1 finds 3 after that, though the collider is live.
    if (!s.collider || s.epoch != epoch || s.liveIndex < 0) return false;
    if (!s.collider->isActiveAndEnabled()) return false;
    return !BeingDestroyed(s.collider->gameObject());
}

bool PhysicsWorld::ListListeners(int32_t slot, const GameObject& object) {
    Listeners& l = listeners_[static_cast<size_t>(slot)];
    // A cached -1 also counts as up to date, so an object with too many listeners is not scanned
    // again for every contact.
    if (l.objectId == object.id() && l.treeVersion == object.treeVersion()) return l.count >= 0;
    l.objectId = object.id();
    l.treeVersion = object.treeVersion();
    l.count = 0;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* listener = dynamic_cast<ITriggerListener*>(object.GetComponentAt(i));
        if (!listener) continue;
        // Indices are stored in one byte, so a listener beyond component 255 also sends the object
        // to DeliverEach.
        if (l.count == Listeners::kMax || i > UINT8_MAX) {
            l.count = -1;
            return false;
        }
        l.index[l.count] = static_cast<uint8_t>(i);
        l.listener[l.count++] = listener;
    }
    return true;
}

void PhysicsWorld::DeliverSide(int32_t self, uint32_t selfEpoch, int32_t other, uint32_t otherEpoch) {
    if (!Deliverable(self, selfEpoch) || !Deliverable(other, otherEpoch)) return;
    // Components added by a handler wait for the next contact.
    const GameObject& object = slots_[static_cast<size_t>(self)].collider->gameObject();
    const size_t count = object.componentCount();
    if (!ListListeners(self, object)) {
        DeliverEach(self, selfEpoch, other, otherEpoch, 0, count);
        return;
    }
    // A copy, because a handler may attach colliders and make listeners_ reallocate, or cause this
    // slot to be listed again.
    const Listeners listed = listeners_[static_cast<size_t>(self)];
    for (int k = 0; k < listed.count; ++k) {
        // Re-checked before every handler: the previous one may have changed anything.
        if (!Deliverable(self, selfEpoch) || !Deliverable(other, otherEpoch)) return;
        const GameObject& now = slots_[static_cast<size_t>(self)].collider->gameObject();
        if (now.id() != listed.objectId || now.treeVersion() != listed.treeVersion) {
            // A handler changed the object's components: the rest one by one, from just
            // after the last listener served.
            DeliverEach(self, selfEpoch, other, otherEpoch, k == 0 ? 0 : listed.index[k - 1] + 1u, count);
            return;
        }
        Component* c = now.GetComponentAt(listed.index[k]);
        if (!c->isActiveAndEnabled()) continue;
        ++delivered_;
        listed.listener[k]->OnTriggerEnter2D(*slots_[static_cast<size_t>(other)].collider);
    }
}

void PhysicsWorld::DeliverEach(int32_t self, uint32_t selfEpoch, int32_t other, uint32_t otherEpoch, size_t from,
                               size_t count) {
    for (size_t i = from; i < count; ++i) {
        // Re-checked before every handler: the previous one may have changed anything.
        if (!Deliverable(self, selfEpoch) || !Deliverable(other, otherEpoch)) return;
        GameObject& object = slots_[static_cast<size_t>(self)].collider->gameObject();
        // `count` was taken before the handlers ran, and the object may have fewer components by
        // now.
        if (i >= object.componentCount()) return;
        Component* c = object.GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<ITriggerListener*>(c)) {
            ++delivered_;
            listener->OnTriggerEnter2D(*slots_[static_cast<size_t>(other)].collider);
        }
    }
}

// ---- queries ------------------------------------------------------------------------

int PhysicsWorld::OverlapCircle(Vector2 centre, float radius, int maxResults, std::span<Collider2D*> results,
                                std::string_view tagFilter) {
    // The size is capped before the cast so that a huge span cannot overflow an int.
    int cap = std::min(maxResults, static_cast<int>(std::min<size_t>(results.size(), 1u << 30)));
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (cap <= 0 || !(radius >= 0) || !std::isfinite(radius) || !std::isfinite(centre.x) ||
        !std::isfinite(centre.y))
        return 0;
    hits_.clear();
    queryTag_ = tagFilter;
    queryCap_ = static_cast<size_t>(cap);
    // Hits pile up to twice the cap (and a few more) before the extra ones are cut.
    trimAt_ = std::max<size_t>(2 * queryCap_, queryCap_ + 16);
    cutOff_ = UINT64_MAX;
    BackendQueryCircle(centre, radius);
    // The backend may finish with more hits than the cap but too few to have triggered a trim.
    if (hits_.size() > queryCap_) TrimHits();
    // The view refers to the caller's characters, so it is dropped before returning.
    queryTag_ = {};
    cutOff_ = UINT64_MAX;
    // Insertion sort: quicker than std::sort for the few dozen hits a query keeps.
    const int n = static_cast<int>(hits_.size());
    Hit* h = hits_.data();
    for (int i = 1; i < n; ++i) {
        const Hit moving = h[i];
        int j = i - 1;
        for (; j >= 0 && h[j].order > moving.order; --j) h[j + 1] = h[j];
        h[j + 1] = moving;
    }
    for (int i = 0; i < n; ++i) results[static_cast<size_t>(i)] = h[i].collider;
    hits_.clear();
    return n;
}

// Needs at least queryCap_ hits, and a cap above zero. With a cap of 2, orders 9, 4, 6, 1 come
// down to 1 and 4 with cut-off 4: a later 3 is still taken, a 5 is refused.
void PhysicsWorld::TrimHits() {
    // Only the first queryCap_ in join order can be answers: keep those, and from now on
    // take no hit that comes after the last of them.
    const auto byOrder = [](const Hit& x, const Hit& y) { return x.order < y.order; };
    const auto last = hits_.begin() + static_cast<std::ptrdiff_t>(queryCap_ - 1);
    std::nth_element(hits_.begin(), last, hits_.end(), byOrder);
    hits_.resize(queryCap_);
    // Shrinking leaves iterators to the kept elements valid, so `last` can still be read.
    cutOff_ = last->order;
}

// Out of line because the header only forward-declares Collider2D.
const std::string& PhysicsWorld::TagOf(const Collider2D& collider) { return collider.gameObject().tag; }

}  // namespace reef
