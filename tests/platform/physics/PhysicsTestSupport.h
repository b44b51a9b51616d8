// Shared pieces of the physics tests: an engine with a Box2D world, object builders
// and a listener that records what it hears.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"

namespace reef::test {

// Records every collider its object began to overlap; an optional hook runs after.
class ContactRecorder : public Component, public ITriggerListener {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        // Recorded before the hook runs, so the contact counts even when the hook deactivates or
        // destroys the collider. The pointer is not owned; once its object is freed it must not be
        // followed.
        heard.push_back(&other);
        if (onEnter) onEnter(other);
    }
    std::vector<Collider2D*> heard;
    std::function<void(Collider2D&)> onEnter;
};

// Gives each test its own engine and world. Objects are built through Make, colliders go on top of
// it, and nothing overlaps until Step runs the world.
class PhysicsTest : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject* o = parent ? parent->CreateChild(name) : engine.CreateObject(name);
        o->localPosition = Vector3(position);
        return o;
    }
    CircleCollider2D* Circle(const std::string& name, Vector2 position, float radius, GameObject* parent = nullptr) {
        return Make(name, position, parent)->AddComponent<CircleCollider2D>(radius);
    }
    BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        return Make(name, position, parent)->AddComponent<BoxCollider2D>(size);
    }
    // Each call adds one more recorder, so calling it twice on a collider gives its object two
    // separate listeners.
    static ContactRecorder* Listen(Collider2D* c) { return c->gameObject().AddComponent<ContactRecorder>(); }
    // Drives the world directly in 0.02 s steps. Destroys queued on the engine need their own
    // engine.ProcessDestroys() call.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world->Step(0.02f);
    }
    std::vector<Collider2D*> Query(Vector2 centre, float radius, int max = 256, std::string_view tag = {}) {
        // The buffer has a fixed 256 slots, so max must not exceed that; the tail past the
        // returned count is cut off below.
        std::vector<Collider2D*> out(256, nullptr);
        int n = world->OverlapCircle(centre, radius, max, out, tag);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    // The cast is unchecked and holds because world comes from CreateBox2DPhysicsWorld.
    Box2DPhysicsWorld& box2d() { return static_cast<Box2DPhysicsWorld&>(*world); }

    // Must stay declared before world: members are built in this order, so the engine exists when
    // the world is created from it and outlives it on teardown.
    Engine engine;
    std::unique_ptr<PhysicsWorld> world = CreateBox2DPhysicsWorld(engine);
};

}  // namespace reef::test
