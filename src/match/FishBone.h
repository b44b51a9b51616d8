// A dead fish's bones: once enabled it goes back to the pool manager after two seconds.
#pragma once

#include "platform/core/Component.h"

namespace reef {

class FishBone : public Component {
public:
    static constexpr float kLifetime = 2.0f;

protected:
    void OnEnable() override;

private:
    Routine IReturn();
};

}  // namespace reef
