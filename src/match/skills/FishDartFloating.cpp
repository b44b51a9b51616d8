#include "match/skills/FishDartFloating.h"

#include "match/FishBehavior.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishDartFloating::Init(FishBehavior& fish, bool isFromPlayer, float timeout) {
    ShowLook(PlayerMesh, BotMesh, isFromPlayer);
    Begin(fish, timeout);
}

void FishDartFloating::Step(float dt) {
    // A slow turn, so a dart in the water reads as live.
    gameObject().localEulerAngles.z += kSpinDegreesPerSecond * dt;
}

void FishDartFloating::OnContact(Collider2D& other) { owner->OnWordCollider2D(other); }

}  // namespace reef
