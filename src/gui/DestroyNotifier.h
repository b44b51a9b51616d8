// Calls back when its object is destroyed: a handler learns that its screen copy (or
// the "GUIRoot" holding it) went away with a scene, and forgets it.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace reef {

class DestroyNotifier : public Component {
public:
    std::function<void()> onDestroyed;

protected:
    void OnDestroy() override {
        if (onDestroyed) {
            auto f = std::move(onDestroyed);
            onDestroyed = nullptr;
            f();
        }
    }
};

}  // namespace reef
