// The guided match's scenery events, called by its intro animation: set the second
// fish's body animation, and spill a few sushi pieces from its head that drift out in
// the upper half circle and vanish again (back to their pool, not eaten).
#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "platform/core/Component.h"

namespace reef {

class FishRenderer;
class GameObject;

class TutorialEventHolder : public Component {
public:
    static constexpr int kPieces = 3;
    static constexpr float kShownSeconds = 1.5f;

    FishRenderer* fishBody = nullptr;
    FishRenderer* fishBody2 = nullptr;
    GameObject* worldLocationHolder = nullptr;

    void SetFish2State(FishState fishState);
    void SpawnTeeth(float spawnTime);
    static const char* StateName(FishState state);

private:
    Routine C_SpawnTeeth(float spawnTime);
};

}  // namespace reef
