// The 2D physics world of one engine: the registry of live colliders, the step that
// runs on the engine's fixed step, trigger-enter delivery and circle-overlap queries.
// A backend (src/platform/box2d/) does the broad phase and the shape tests; the rules
// the game relies on live here, so every backend keeps them:
//
//  * Each step first reads every collider's world transform from the scene.
//  * Contacts found during a step are delivered after it, ordered by the order in
//    which the colliders joined the world, to every enabled ITriggerListener component
//    of each collider's own object. A collider disabled, deactivated, re-activated or
//    marked for destruction earlier in the same round is skipped, so handlers may
//    deactivate or destroy objects.
//  * Colliders on one object never touch each other, nor colliders on two layers told
//    to ignore each other (IgnoreLayerCollision). Layers are the objects' own, read at
//    each step: a pair that may touch again, or that an object's new layer lets touch,
//    begins (and is delivered) if its colliders overlap then. Queries see every layer.
//  * OverlapCircle returns colliders in join order, at most the asked number,
//    into the caller's buffer; it allocates nothing once warmed up.
//
// Make the world after its engine and destroy it before; colliders enabled while a
// world is current register with it, and a new world adopts the live colliders.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class ITriggerListener;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of this process (the most recently made one that is still alive).
    static PhysicsWorld* Current();

    Engine& engine() const { return engine_; }

    // Writes the live colliders overlapping the circle into `results`, at most
    // min(maxResults, results.size()) of them, in join order; with a tag filter
    // only colliders whose object has that tag. Returns how many were written.
    // Positions are those of the last step (or of the moment a collider was enabled);
    // SyncTransforms() first when objects moved since and it matters.
    int OverlapCircle(Vector2 centre, float radius, int maxResults, std::span<Collider2D*> results,
                      std::string_view tagFilter = {});
    // Reads every live collider's world transform from the scene now.
    void SyncTransforms();
    // One physics step: read transforms, find new overlaps, deliver enter contacts.
    void Step(float fixedDeltaTime);

    // Contacts between colliders on layers a and b (0..31, either order) are not found
    // while ignored; every pair of layers touches until told otherwise. Other layer
    // numbers are logged and left alone; an object on a layer outside 0..31 follows the
    // rules of layer 0.
    static constexpr int kLayerCount = 32;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    size_t colliderCount() const { return live_.size(); }
    uint64_t stepCount() const { return stepCount_; }
    // Enter contacts delivered to listeners (both sides count) since the world was made.
    uint64_t deliveredCount() const { return delivered_; }

    void OnFixedStep(float fixedDeltaTime) override { Step(fixedDeltaTime); }

protected:
    // Backends call this at the end of their constructor (their hooks are live then).
    void AdoptLiveColliders();

    // ---- backend hooks; `slot` names a collider for as long as it is attached ----
    // The collider became live: place its body at the current transform and enable it
    // (creating it the first time).
    virtual void BackendAdd(int slot, Collider2D& collider) = 0;
    // The collider is no longer live: take it out of contacts and queries.
    virtual void BackendRemove(int slot) = 0;
    // The collider is going away: free everything kept for the slot.
    virtual void BackendForget(int slot) = 0;
    // Follow the collider's current transform and shape.
    virtual void BackendSync(int slot, Collider2D& collider) = 0;
    // Find the overlaps that began since the last call; ReportEnter each one.
    virtual void BackendSimulate(float fixedDeltaTime) = 0;
    // What the collider may touch changed (its layer, or the layers' rules): its pairs
    // are to be settled again by ShouldContact at the next simulate.
    virtual void BackendRefilter(int slot) = 0;
    // AddHit once for each live collider whose shape overlaps the circle and that
    // passes QueryWants. Candidates whose join order is not below QueryCutOff() cannot
    // make the answer any more and may be passed over untested.
    virtual void BackendQueryCircle(Vector2 centre, float radius) = 0;

    // ---- for backends ----
    bool ShouldContact(int slotA, int slotB) const;
    // The collider's layer touches some layer: it may make contacts at all.
    bool MakesContacts(int slot) const;
    void ReportEnter(int slotA, int slotB);
    // The running query's tag filter lets this collider through.
    bool QueryWants(const Collider2D& collider) const {
        return queryTag_.empty() || TagOf(collider) == queryTag_;
    }
    // Keeps the running query's first hits in join order, as many as it asked for.
    void AddHit(Collider2D& collider, uint64_t joinOrder) {
        if (joinOrder >= cutOff_) return;
        hits_.push_back({joinOrder, &collider});
        if (hits_.size() >= trimAt_) TrimHits();
    }
    // The running query's tag filter (empty: every tag).
    std::string_view QueryTag() const { return queryTag_; }
    // Join orders from here up are beyond the running query's cap (all of them pass
    // while it has fewer hits than it asked for).
    uint64_t QueryCutOff() const { return cutOff_; }
    Collider2D* ColliderAt(int slot) const;
    uint64_t JoinOrderAt(int slot) const { return slots_[static_cast<size_t>(slot)].order; }

private:
    friend class Collider2D;

    // The trigger listeners among the components of a collider's object, as last listed
    // (in component order), so that a contact is not delivered by a type test of every
    // component. Listed again whenever the object's tree version moves.
    struct Listeners {
        static constexpr int kMax = 4;
        uint64_t objectId = 0, treeVersion = 0;
        int count = -1;  // -1: not listed, or more listeners than kMax
        uint8_t index[kMax] = {};
        ITriggerListener* listener[kMax] = {};
    };
    struct Slot {
        Collider2D* collider = nullptr;
        const GameObject* object = nullptr;  // the collider's, for the pair filter
        uint64_t order = 0;
        uint32_t epoch = 0;        // bumps each time the collider becomes live
        int32_t liveIndex = -1;
        int32_t layer = 0;         // the object's layer, as last read
    };
    struct PendingContact {
        uint64_t orderA, orderB;   // orderA < orderB
        int32_t slotA, slotB;
        uint32_t epochA, epochB;
    };
    struct Hit {
        uint64_t order;
        Collider2D* collider;
    };

    // Collider plumbing.
    void Attach(Collider2D& collider);
    void SetLive(Collider2D& collider, bool live);
    void Detach(Collider2D& collider);

    static const std::string& TagOf(const Collider2D& collider);
    const Slot* SlotAt(int slot) const;  // null outside the table
    void DeliverContacts();
    void TrimHits();
    bool Deliverable(int32_t slot, uint32_t epoch) const;
    void DeliverSide(int32_t self, uint32_t selfEpoch, int32_t other, uint32_t otherEpoch);
    // The contact to the listeners among the self side's first `count` components, from
    // component `from` on, each tested as it comes.
    void DeliverEach(int32_t self, uint32_t selfEpoch, int32_t other, uint32_t otherEpoch, size_t from, size_t count);
    // The slot's listener list, listed again if stale; false when there are too many.
    bool ListListeners(int32_t slot, const GameObject& object);
    static bool LayerInRange(int layer) { return layer >= 0 && layer < kLayerCount; }
    // The layer whose rules an object's layer follows: its own, or 0 outside 0..31.
    static int RuleLayer(int layer) { return LayerInRange(layer) ? layer : 0; }
    // The layers a layer touches (bit n: layer n).
    uint32_t LayerMask(int layer) const { return layerMasks_[RuleLayer(layer)]; }

    Engine& engine_;
    PhysicsWorld* previous_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<Listeners> listeners_;  // by slot
    std::vector<int32_t> freeSlots_;
    std::vector<int32_t> live_;
    std::vector<PendingContact> pending_, delivering_;
    std::vector<Hit> hits_;
    std::string_view queryTag_;
    size_t queryCap_ = 0, trimAt_ = 0;
    uint64_t cutOff_ = UINT64_MAX;
    uint64_t nextOrder_ = 0;
    uint64_t stepCount_ = 0;
    uint64_t delivered_ = 0;
    uint32_t layerMasks_[kLayerCount];
    bool inStep_ = false;
};

}  // namespace reef
