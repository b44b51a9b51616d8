// Game controllers on SDL: opened when plugged in, closed when pulled out, each given a
// small index for the input layer; rumble for haptics.
#pragma once

#include <array>

#include "platform/system/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace reef {

class Input;

class SdlControllers final : public Haptics {
public:
    static constexpr int kSlots = 4;
    SdlControllers();
    ~SdlControllers() override;

    // Device events (SDL_CONTROLLERDEVICEADDED / REMOVED); returns the slot or -1.
    int Added(int deviceIndex, Input& input);
    int Removed(int instanceId, Input& input);
    // The slot of an open controller by its SDL instance id, or -1.
    int SlotOf(int instanceId) const;

    // Haptics: a rumble on every open controller that can.
    bool supported() const override;
    void Impact(HapticImpact strength) override;

private:
    std::array<SDL_GameController*, kSlots> pads_{};
    std::array<int, kSlots> ids_{};
    bool initialised_ = false;
};

}  // namespace reef
