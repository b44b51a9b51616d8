// --open-screen: opens one screen by its slot (name like "GUI_MapOceanHandler", or its
// index) with default arguments once the boot is done, so QA and scripts can reach any
// screen directly.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace reef {

class ScreenOpener : public Component {
public:
    std::string screen;

    // The slot index of a name or a number; -1 when there is no such slot.
    static int SlotOf(const std::string& nameOrIndex);

protected:
    void Update() override;

private:
    static constexpr int kSettleFrames = 30;
    bool done_ = false;
    int settledFrames_ = 0;
};

}  // namespace reef
