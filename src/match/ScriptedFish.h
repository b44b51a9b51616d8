// A computer fish with the simplest behaviour that fills an arena: it swims for the
// nearest pick-up and reports its points to the ranking. The smarter bots replace it.
#pragma once

#include "match/FishBehavior.h"
#include "match/Pilot.h"

namespace reef {

class ScriptedFish : public FishBehavior {
public:
    void UpdatePoint(int point) override;

protected:
    void Update() override;

private:
    Pilot pilot_;
};

}  // namespace reef
