// Deactivates its object TimeDisable seconds of game time after every enable, which
// gives a pooled short-lived copy back to its pool.
#pragma once

#include "platform/core/Engine.h"

namespace reef {

class AutoDisable : public Component {
public:
    float TimeDisable = 5.0f;

protected:
    void OnEnable() override;

private:
    Routine IDisable();
};

}  // namespace reef
