// The guided match's scenery events, called by its intro animation: set the second
// fish's body animation, and spill a few sushi pieces from its head that drift out in
// the upper half circle and vanish again (back to their pool, not eaten).
//
// The intro plays while the guide gives her welcome (PlayIntro, from the overlay's
// first step): the fish takes its rush pose, three pieces of sushi spill from its
// head ("eat to grow"), and it settles again, all within the first second and a
// quarter. Leaving the welcome stops what is left of it (StopIntro); pieces already
// out drift on to their own end.
#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "platform/core/Component.h"

namespace reef {

class FishRenderer;
class GameObject;

class TutorialEventHolder : public Component {
public:
    static inline TutorialEventHolder* Instance = nullptr;
    static constexpr int kPieces = 3;
    static constexpr float kShownSeconds = 1.5f;
    // The intro's beats, in game seconds from the start of the welcome.
    static constexpr float kIntroRushAt = 0.3f;
    static constexpr float kIntroSpillAt = 0.45f;
    static constexpr float kIntroSpillSeconds = 0.6f;
    static constexpr float kIntroSettleAt = 1.0f;

    FishRenderer* fishBody = nullptr;
    FishRenderer* fishBody2 = nullptr;
    GameObject* worldLocationHolder = nullptr;

    void SetFish2State(FishState fishState);
    void SpawnTeeth(float spawnTime);
    static const char* StateName(FishState state);

    void PlayIntro();
    void StopIntro();
    bool introPlaying() const { return static_cast<bool>(intro_); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine C_SpawnTeeth(float spawnTime);
    Routine IIntro();
    RoutineHandle intro_;
};

}  // namespace reef
