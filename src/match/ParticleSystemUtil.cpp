/*
 * Restarts one-shot effects on request; a null effect is accepted and comes back as null.
 */
#include "match/ParticleSystemUtil.h"

#include "platform/render/Particles.h"

namespace reef {

ParticleSystem* ParticleSystemUtil::SetActive(ParticleSystem* effect, bool isActive) {
    if (effect && !effect->settings().looping && isActive) effect->Restart();
    return effect;
}

}  // namespace reef
