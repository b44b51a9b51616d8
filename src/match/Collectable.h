// A pick-up in the arena: an energy pellet, or (through SushiCollect) a sushi piece.
// It is catchable only between Init and its first Catch; a catch takes it out of
// play and gives the copy back to its pool.
#pragma once

#include <cstdint>

#include "match/TypeCollect.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

class Collectable : public Component {
public:
    int32_t EnergyValue = 2;
    int32_t PointValue = 0;
    bool IsDestroy = true;
    TypeCollect myCollectType = TypeCollect::energy;

    bool CanCatch() const { return !IsDestroy; }
    // Sushi behaviour is told apart by the component, not by the tag.
    virtual bool IsSushi() const { return false; }

    void Init(int32_t energyValue, int32_t pointValue, TypeCollect myType);
    // Takes it out of play once; later calls do nothing. The position is not used.
    void Catch(Vector2 moveToPos = {});

    // The n-th placement of this copy: a pooled pick-up is reused, and a timer started
    // for one placement must leave the next one alone. It moves on when the copy is put
    // into play anew (a sushi spill) and whenever it leaves play (eaten, removed,
    // switched off by the match's clean-up).
    uint64_t life() const { return life_; }

protected:
    // Deactivates the copy, parks it under the pool container and tells the match
    // controller that one pick-up of this kind left the arena.
    virtual void Destroy();
    void OnDisable() override { ++life_; }
    void NextLife() { ++life_; }

private:
    uint64_t life_ = 0;
};

}  // namespace reef
