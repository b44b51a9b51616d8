// The physics world on Box2D 2.4.1. Box2D does the broad phase and the exact shape
// tests only: every collider is a zero-gravity dynamic body with sensor fixtures whose
// transform is set from the scene each step (two kinematic bodies never touch in Box2D),
// and the world is stepped with no time so nothing is integrated or solved.
// No Box2D header leaks out of this folder.
#pragma once

#include <memory>

#include "platform/physics/PhysicsWorld.h"

namespace reef {

class Box2DPhysicsWorld final : public PhysicsWorld {
public:
    explicit Box2DPhysicsWorld(Engine& engine);
    ~Box2DPhysicsWorld() override;

    // How OverlapCircle finds its candidates: the flat grid over the colliders' boxes
    // (the game's path: built once a step, with colliders placed since read beside it),
    // or Box2D's own tree through b2World::QueryAABB, kept as the reference. Both finish
    // with the same exact shape tests and give the same answers; benchmarks and tests
    // compare them.
    enum class QueryPath { Grid, Tree };
    void SetQueryPath(QueryPath path);
    QueryPath queryPath() const;

    // Bodies, fixtures and contacts Box2D holds now (tests and benchmarks).
    int bodyCount() const;
    int fixtureCount() const;
    int contactCount() const;

private:
    void BackendAdd(int slot, Collider2D& collider) override;
    void BackendRemove(int slot) override;
    void BackendForget(int slot) override;
    void BackendSync(int slot, Collider2D& collider) override;
    void BackendSimulate(float fixedDeltaTime) override;
    void BackendQueryCircle(Vector2 centre, float radius) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The start-up choice of physics backend: the game's world is a Box2D one.
std::unique_ptr<PhysicsWorld> CreateBox2DPhysicsWorld(Engine& engine);

}  // namespace reef
