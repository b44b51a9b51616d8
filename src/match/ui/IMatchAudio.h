// Music and sound effects of the match, by name.
#pragma once

#include <string_view>

namespace reef {

class IMatchAudio {
public:
    virtual ~IMatchAudio() = default;
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void PlaySound(std::string_view name) = 0;
    virtual void StopAllSounds() = 0;
};

}  // namespace reef
