// Music and sound effects of the match, by name, and the haptic pulses of kills and
// deaths.
#pragma once

#include <string_view>

namespace reef {

class IMatchAudio {
public:
    virtual ~IMatchAudio() = default;
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void PlaySound(std::string_view name) = 0;
    virtual void StopAllSounds() = 0;
    // Stops the background music (the win fanfare plays alone).
    virtual void StopMusic() {}
    // Haptic pulses (the player's toggle decides); silent by default.
    virtual void HapticKill() {}
    virtual void HapticDead() {}
};

}  // namespace reef
