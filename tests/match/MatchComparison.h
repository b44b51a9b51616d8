// Two ways of running the same seeded headless match, compared on how it ends: the
// final state hash, the bots that died, whether the player died and the match's length.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "match/HeadlessMatch.h"
#include "match/MatchResult.h"
#include "match/bots/BotManager.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "ui/match/MatchScreens.h"

namespace reef::test {

struct MatchOutcome {
    MatchResult result;
    uint64_t hash = 0;
    int botDeaths = 0;
    bool started = false;
};

// The seeds compared: the arena's usual crowd, and a crowded one where blades meet many
// bodies a frame.
struct ComparedSeed {
    uint64_t seed;
    int maxBot;  // -1: the content's
};
inline constexpr ComparedSeed kComparedSeeds[] = {{3, -1}, {11, -1}, {5, 40}};

// Plays the seed's match (with the match's screens) to its end. `beforeStart` runs on the
// match made but not started, `afterStart` on the started one, `atEnd` once it ended.
inline MatchOutcome PlayToEnd(const ComparedSeed& c, const std::function<void(HeadlessMatch&)>& beforeStart,
                              const std::function<void(HeadlessMatch&)>& afterStart = {},
                              const std::function<void(HeadlessMatch&)>& atEnd = {}) {
    HeadlessMatch::Options options;
    options.screens = InstallMatchScreens;
    options.seed = c.seed;
    options.maxBot = c.maxBot;
    HeadlessMatch match(options, CreateBox2DPhysicsWorld);
    if (beforeStart) beforeStart(match);
    MatchOutcome out;
    out.started = match.Start() != nullptr;
    EXPECT_TRUE(out.started);
    if (!out.started) return out;
    if (afterStart) afterStart(match);
    out.result = match.RunToEnd();
    out.hash = match.StateHash();
    if (auto* manager = match.engine().FindObjectOfType<BotManager>(true)) out.botDeaths = manager->botDeaths();
    if (atEnd) atEnd(match);
    GameSession::Instance().Reset();
    return out;
}

inline void ExpectSameEnd(const MatchOutcome& a, const MatchOutcome& b) {
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.botDeaths, b.botDeaths);
    EXPECT_EQ(a.result.dead, b.result.dead);
    EXPECT_EQ(a.result.seconds, b.result.seconds);
}

}  // namespace reef::test
