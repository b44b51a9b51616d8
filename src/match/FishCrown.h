// A crown over a fish's head: crown object i (0-based) shows exactly for rank i + 1.
// (The live ranking badges the name label instead; this one is for the screens.)
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace reef {

class GameObject;

class FishCrown : public Component {
public:
    std::vector<GameObject*> crownList;

    void SetCrown(int rank);
    void ReturnToPool();
};

}  // namespace reef
