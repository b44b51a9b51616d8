// Starting one-shot effects: a particle effect that does not loop is restarted from
// time 0 and played when asked to be active; anything else is left as it is.
#pragma once

namespace reef {

class ParticleSystem;

struct ParticleSystemUtil {
    // Returns the effect it was given.
    static ParticleSystem* SetActive(ParticleSystem* effect, bool isActive);
};

}  // namespace reef
