// The frame trace (--trace-frames) of a seeded match: the same seed writes the same
// lines, another seed parts from it, each line carries every fish, and a trace that
// cannot open its file says so and stays off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "host/FrameTrace.h"
#include "match/HeadlessMatch.h"
#include "persistence/session/GameSession.h"
#include "platform/backends/box2d/Box2DPhysicsWorld.h"
#include "platform/core/Engine.h"
#include "ui/match/MatchScreens.h"

namespace reef::test {
namespace {

// Plays one headless match for the given number of frames and returns its trace as lines. The
// inner block matters: the trace and the match are destroyed before the file is read, so nothing
// is still buffered or held open.
std::vector<std::string> Trace(uint64_t seed, int frames) {
    const auto path = std::filesystem::temp_directory_path() / ("reef-trace-" + std::to_string(seed) + ".txt");
    {
        HeadlessMatch::Options options;
        options.screens = InstallMatchScreens;
        options.seed = seed;
        HeadlessMatch match(options, CreateBox2DPhysicsWorld);
        EXPECT_NE(match.Start(), nullptr);
        FrameTrace trace(path.string());
        EXPECT_TRUE(trace.ok());
        for (int i = 0; i < frames; ++i) {
            // One frame, then one write, so the line count equals the frame count.
            match.engine().RunFrames(1);
            trace.Write(match.engine());
        }
    }
    // The session is a singleton that outlives the match, so it is reset before another run can
    // inherit state from this one.
    GameSession::Instance().Reset();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
}

// Returns the text after "name=" in the first word that starts with it, so "n" in "f=12 n=5" gives
// "5". A missing field gives an empty string, on which the number conversions in the tests throw.
std::string Field(const std::string& line, const std::string& name) {
    std::istringstream words(line);
    for (std::string w; words >> w;)
        if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
    return {};
}

TEST(FrameTrace, ASeedWritesTheSameLinesTwiceAndAnotherSeedParts) {
    constexpr int kFrames = 240;
    const auto first = Trace(7, kFrames), again = Trace(7, kFrames), other = Trace(8, kFrames);
    // Asserted rather than expected, because front() and back() below need a line to exist.
    ASSERT_EQ(first.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(first, again);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first);
    // Frames count up one a line; the random state moves over the match.
    EXPECT_EQ(std::stoll(Field(first.back(), "f")) - std::stoll(Field(first.front(), "f")), kFrames - 1);
    EXPECT_NE(Field(first.front(), "rng"), Field(first.back(), "rng"));
}

TEST(FrameTrace, EachLineNamesEveryFishOfTheMatch) {
    for (const std::string& line : Trace(3, 120)) {
        const int fish = std::stoi(Field(line, "n"));
        int places = 0;
        std::istringstream words(line);
        // A word with a colon and no equals sign counts as one fish's place; key=value fields are
        // passed over.
        for (std::string w; words >> w;)
            if (w.find(':') != std::string::npos && w.find('=') == std::string::npos) ++places;
        // Without this, a line with no fish at all would pass the next check as 0 == 0.
        EXPECT_GT(fish, 0) << line;
        EXPECT_EQ(places, fish) << line;
        EXPECT_FALSE(Field(line, "P").empty()) << line;
    }
}

TEST(FrameTrace, AFileThatCannotBeOpenedIsLoggedAndTheTraceStaysOff) {
    // Created before the trace, since the message is logged while the trace is being constructed.
    LogCapture log;
    Engine engine;
    FrameTrace trace("/nonexistent-folder/trace.txt");
    EXPECT_FALSE(trace.ok());
    trace.Write(engine);  // harmless
    EXPECT_TRUE(log.ContainsPart("Could not open /nonexistent-folder/trace.txt"));
}

}  // namespace
}  // namespace reef::test
