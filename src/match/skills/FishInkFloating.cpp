/*
 * Turns an ink patch slowly and inks the fish that touch it, provided TouchableFish returns one
 * for the collider.
 */
#include "match/skills/FishInkFloating.h"

#include "match/FishBehavior.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishInkFloating::Step(float dt) { gameObject().localEulerAngles.z += kDriftDegreesPerSecond * dt; }

void FishInkFloating::OnContact(Collider2D& other) {
    if (FishBehavior* fish = TouchableFish(other)) fish->OnFishGotInk();
}

}  // namespace reef
