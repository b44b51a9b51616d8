// Small rules of the match that several parts share.
#pragma once

#include <algorithm>

#include "data/GamePlayConfig.h"
#include "platform/core/Engine.h"

namespace reef {

class UserDataService;

struct MatchRules {
    // The whole arena speeds up as the player levels: min(min + step x level, max).
    static float ScaleSpeed(const GamePlayConfig& config, int userLevel) {
        return ScaleSpeedForLevel(config.MinScaleSpeed, config.StepScaleSpeed, config.MaxScaleSpeed, userLevel);
    }
    // The speed scale of the current player: the user data service's, or level 1's when
    // there is no user record.
    static float CurrentScaleSpeed();
    // The user data service when one exists; the match never makes one. Where the
    // current match's start found none, none.
    static UserDataService* FindUserService();
    // A service of the start scene when it exists (registered, or found in the scenes);
    // the match never makes one.
    template <typename T>
    static T* FindExisting() {
        if (T* registered = T::GetInstance(false)) return registered;
        Engine* engine = Engine::TryCurrent();
        return engine ? engine->FindObjectOfType<T>() : nullptr;
    }
};

}  // namespace reef
