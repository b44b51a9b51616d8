// The match's sounds through the game's audio controller: music by name, one-shot
// effects, and the rush as the one looping effect.
#pragma once

#include "match/ui/IMatchAudio.h"
#include "platform/core/Component.h"

namespace reef {

class AudioController;

class AudioControllerBridge : public Component, public IMatchAudio {
public:
    static constexpr const char* kLoopingSound = "fishRush";

    AudioController* controller = nullptr;

    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    void PlaySound(std::string_view name) override;
    void StopAllSounds() override;
    void HapticKill() override;
    void HapticDead() override;
};

}  // namespace reef
