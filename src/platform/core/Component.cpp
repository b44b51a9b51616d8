/*
 * Passes a component's requests on to its GameObject and that object's engine. The owner pointer
 * is used unchecked, so it must be set before any of these calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace reef {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on an inactive object only the flag changes; no life-cycle call is made.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) gameObject_->engine().ActivateComponent(*this);
    else gameObject_->engine().DeactivateComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->engine().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { gameObject_->engine().routines().Stop(handle); }

void Component::StopAllCoroutines() { gameObject_->engine().routines().StopAll(this); }

Vector3 Component::position() const { return gameObject_->position(); }
void Component::SetPosition(Vector3 world) { gameObject_->SetPosition(world); }

}  // namespace reef
