#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace reef {

Collider2D::~Collider2D() {
    // Normally OnDestroy has detached it; a collider freed without one (never awoken
    // after a deactivation, or freed with its world gone) must not leave a dangling slot.
    if (world_) world_->Detach(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeChanged();
}

const std::string& Collider2D::tag() const { return gameObject().tag; }

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().tag == tag; }

void Collider2D::MarkShapeChanged() { ++shapeVersion_; }

void Collider2D::OnEnable() {
    if (!world_) {
        PhysicsWorld* world = PhysicsWorld::Current();
        if (!world || &world->engine() != &gameObject().engine()) return;
        world->Attach(*this);
    }
    world_->SetLive(*this, true);
}

void Collider2D::OnDisable() {
    if (world_) world_->SetLive(*this, false);
}

void Collider2D::OnDestroy() {
    if (world_) world_->Detach(*this);
}

}  // namespace reef
