// The hook for the platform's tracking-consent prompt. Desktop builds have no such
// prompt, so Init asks nothing and returns at once.
#pragma once

#include "core/SingletonMono.h"

namespace reef {

class ATTService : public SingletonMono<ATTService> {
public:
    void Init() {}
};

}  // namespace reef
