// The base of the 2D colliders. Every collider in this game is a trigger: it reports
// the colliders it starts to overlap to the listening components of its object, and
// circle-overlap queries find it. Its tag is its object's tag; its enabled flag is the
// component's, and a collider on an inactive object is out of the world.
//
// ITriggerListener is the interface a component implements to hear its object's
// colliders begin to overlap another collider.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Collider2D;
class PhysicsWorld;

class ITriggerListener {
public:
    virtual ~ITriggerListener() = default;
    // `other` began to overlap one of this object's colliders. Called after the
    // physics step, so the handler may deactivate or destroy objects.
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};

enum class ColliderShapeType { Circle, Box, Polygon };

// A collider's outline in its object's local space, offset applied: a circle, or the
// points of a convex polygon (a polygon collider's hull is what counts).
struct ColliderOutline {
    ColliderShapeType type = ColliderShapeType::Circle;
    Vector2 centre;                       // circle
    float radius = 0;                     // circle
    std::vector<Vector2> points;          // box and polygon
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    // Local offset of the shape from the object's origin (in the object's space).
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    bool isTrigger() const { return true; }

    virtual ColliderShapeType shapeType() const = 0;
    // Writes the outline in object space (offset applied); reuses out's storage.
    virtual void GetOutline(ColliderOutline& out) const = 0;

    // Bumps whenever the shape's own numbers change (not the object's transform).
    uint32_t shapeVersion() const { return shapeVersion_; }
    // Increasing in the order colliders first joined the world (0: never); the order
    // of overlap-query results and of contact delivery.
    uint64_t joinOrder() const { return joinOrder_; }
    // The world this collider is registered with, if any.
    PhysicsWorld* attachedWorld() const { return world_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Derived shapes call this when their numbers change.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    Vector2 offset_;
    uint32_t shapeVersion_ = 1;
    uint64_t joinOrder_ = 0;
    PhysicsWorld* world_ = nullptr;
    int32_t slot_ = -1;
};

}  // namespace reef
