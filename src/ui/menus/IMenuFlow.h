// What the menus ask of the game flow, which sits above the screens: start a match with
// the player's choices, go home. The game service implements it and registers itself.
#pragma once

#include <string>

namespace reef {

class IMenuFlow {
public:
    virtual ~IMenuFlow() = default;
    virtual void PlayGame(const std::string& playerName, const std::string& fishId, const std::string& bladeId,
                          const std::string& mapId) = 0;
    virtual void Home() = 0;

    // The flow the menus talk to; null before the game service starts.
    static IMenuFlow* Current() { return current_; }
    static void SetCurrent(IMenuFlow* flow) { current_ = flow; }

private:
    static inline IMenuFlow* current_ = nullptr;
};

}  // namespace reef
