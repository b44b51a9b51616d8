// Replays an effect from empty every time its object is enabled: the effect set in the
// template, else the first one on the object or among its children (remembered).
#pragma once

#include "platform/core/Component.h"

namespace reef {

class ParticleSystem;

class ParticleSystemResetPerEnable : public Component {
public:
    ParticleSystem* particle = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace reef
