/*
 * Slows fish that touch a ring of icy water. Init picks the look and starts the shared life cycle,
 * Step animates the looks, and OnContact passes the effect on.
 */
#include "match/skills/FishChillyWaveFloating.h"

#include <cmath>

#include "match/FishBehavior.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishChillyWaveFloating::Init(FishBehavior& fish, bool isFromPlayer, float timeout) {
    ShowLook(PlayerMesh, BotMesh, isFromPlayer);
    Begin(fish, timeout);
}

void FishChillyWaveFloating::Step(float /*dt*/) {
    // The ring breathes: its looks pulse around their rest size.
    const float phase = std::fmod(currentTime, kPulseSeconds) / kPulseSeconds;
    // Grows from 0.94 to 1.06 over each period, then drops back to 0.94.
    const float s = 0.94f + 0.12f * phase;
    for (GameObject* look : {PlayerMesh, BotMesh})
        if (look) look->localScale = Vector3(s, s, 1);
}

void FishChillyWaveFloating::OnContact(Collider2D& other) {
    if (FishBehavior* fish = TouchableFish(other)) fish->OnFishGotChillyWave();
}

}  // namespace reef
