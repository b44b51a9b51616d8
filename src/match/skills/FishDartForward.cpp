/*
 * Flies a dart in a straight line and leaves the outcome of each hit to its owner. Init must come
 * first, since it sets the course and speed that Step reads.
 */
#include "match/skills/FishDartForward.h"

#include <cmath>

#include "core/pool/PoolManager.h"
#include "match/FishBehavior.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishDartForward::Init(FishBehavior& fish, Vector2 direction, float speed, float timeout) {
    Direction = direction;
    Speed = speed;
    GameObject& o = gameObject();
    // The art lies along +x.
    o.localEulerAngles.z = math::Atan2(direction.y, direction.x) * kRad2Deg;
    Begin(fish, timeout);
}

void FishDartForward::Step(float dt) {
    GameObject& o = gameObject();
    // The direction is used as given, so its length scales the speed too.
    o.localPosition.x += Direction.x * Speed * dt;
    o.localPosition.y += Direction.y * Speed * dt;
}

void FishDartForward::OnContact(Collider2D& other) { owner->TriggerCheckKillFromDart(other, *this); }

void FishDartForward::ReturnToPool() {
    if (sfxShot) {
        sfxShot->SetActive(false);
        if (GameObject* container = PoolManager::ObjectsContainerTransform()) sfxShot->SetParent(container);
        // Cleared so that this dart's next life does not touch an effect already given back.
        sfxShot = nullptr;
    }
    SkillObject::ReturnToPool();
}

}  // namespace reef
