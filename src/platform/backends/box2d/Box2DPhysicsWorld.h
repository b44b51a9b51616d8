// The physics world on Box2D 2.4.1. Box2D holds the shapes and does the exact shape
// tests: every collider is a zero-gravity dynamic body with sensor fixtures whose
// transform is set from the scene each step (two kinematic bodies never touch in Box2D).
// Which pairs touch is found by the world's own pair search over the query grid (only
// colliders that moved or changed are tested again), or, as the reference, by Box2D's
// contact pipeline, stepped with no time so nothing is integrated or solved. Both report
// a pair when it begins to touch, and again only after it stopped touching or one of
// its colliders was out of the world (or had its pieces rebuilt) in between.
// No Box2D header leaks out of this folder.
#pragma once

#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace reef {

class Box2DPhysicsWorld final : public PhysicsWorld {
public:
    // Who finds the trigger contacts: the world's own pair search (the game's path) or
    // Box2D's broad phase and contact list (the reference tests and benchmarks compare).
    enum class ContactPath { Pairs, Box2D };

    explicit Box2DPhysicsWorld(Engine& engine, ContactPath contacts = ContactPath::Pairs);
    ~Box2DPhysicsWorld() override;

    ContactPath contactPath() const;

    // How OverlapCircle finds its candidates: the flat grid over the colliders' boxes
    // (the game's path: the still colliders' grid and the movers', the movers' built again
    // about once a step, with colliders placed since read beside them),
    // or Box2D's own tree through b2World::QueryAABB, kept as the reference. Both finish
    // with the same exact shape tests and give the same answers; benchmarks and tests
    // compare them.
    enum class QueryPath { Grid, Tree };
    void SetQueryPath(QueryPath path);
    QueryPath queryPath() const;

    // Bodies and fixtures Box2D holds now, and the contacts: with Box2D's pipeline the
    // pairs in its contact list (touching or only near), with the pair search the
    // touching pairs (tests and benchmarks).
    int bodyCount() const;
    int fixtureCount() const;
    int contactCount() const;

private:
    void BackendAdd(int slot, Collider2D& collider) override;
    void BackendRemove(int slot) override;
    void BackendForget(int slot) override;
    void BackendSync(int slot, Collider2D& collider) override;
    void BackendSimulate(float fixedDeltaTime) override;
    void BackendRefilter(int slot) override;
    void BackendQueryCircle(Vector2 centre, float radius) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The start-up choice of physics backend: the game's world is a Box2D one.
std::unique_ptr<PhysicsWorld> CreateBox2DPhysicsWorld(Engine& engine);

}  // namespace reef
