// Keeps the services' root objects of the start scene alive across scene loads, and
// makes a second load of the start scene harmless: a copy whose object name is
// already held is destroyed at once.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace reef {

class GlobalData : public Component {
public:
    static inline std::unordered_map<std::string, GameObject*> cache;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string registeredName_;
};

}  // namespace reef
