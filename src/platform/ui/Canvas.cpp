/*
 * Registers a canvas with its engine's UiSystem while enabled, and unregisters it on disable or
 * destroy if that system exists.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace reef::ui {

void Canvas::OnEnable() { UiSystem::Of(gameObject().engine()).Register(this); }

void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find(gameObject().engine())) s->Unregister(this);
}

void Canvas::OnDestroy() { OnDisable(); }

}  // namespace reef::ui
