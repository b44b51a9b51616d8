/*
 * Looks the effect up once, then restarts it on each enable.
 */
#include "match/ParticleSystemResetPerEnable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Particles.h"

namespace reef {

void ParticleSystemResetPerEnable::OnEnable() {
    if (!particle) particle = GetComponentInChildren<ParticleSystem>(true);
    if (!particle) {
        Log::Warning("Unfound particleSystem in " + gameObject().name);
        return;
    }
    // Cleared before playing, so particles left from the last use don't show again.
    particle->Clear();
    particle->Play();
}

}  // namespace reef
