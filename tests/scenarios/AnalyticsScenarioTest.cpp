// A first launch with a collector set: the game's events reach the local sink in the data
// folder and, in batches, the loopback collector, typed and without the player's name.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "support/HeadlessGame.h"
#include "support/TestCollector.h"

namespace reef {
namespace {

namespace fs = std::filesystem;

TEST(AnalyticsScenario, AFirstLaunchSendsItsEventsToTheSinkAndTheCollector) {
    const fs::path data = fs::temp_directory_path() / ("reef-analytics-scenario-" + std::to_string(::getpid()));
    fs::remove_all(data);
    test::TestCollector collector;
    {
        test::HeadlessGameOptions o;
        o.realtime = true;  // the collector answers from its own thread
        o.dataDir = data.string();
        o.settings = {"analytics_url=" + collector.url()};
        test::HeadlessGame game(o);
        auto sent = [&](const std::string& name) {
            for (const std::string& e : collector.events())
                if (nlohmann::json::parse(e)["name"] == name) return true;
            return false;
        };
        ASSERT_TRUE(game.RunUntil([&] { return sent("d0_first_open"); }, 1200));
    }
    // The local sink holds the same event.
    std::string lines;
    for (const auto& e : fs::directory_iterator(data / "analytics"))
        if (e.path().filename().string().rfind("events-", 0) == 0) {
            std::ifstream in(e.path());
            lines.append(std::istreambuf_iterator<char>(in), {});
        }
    EXPECT_NE(lines.find("\"backend\":\"firebase\",\"type\":\"event\",\"name\":\"d0_first_open\""), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("Player"), std::string::npos);  // the player's name never goes out
    fs::remove_all(data);
}

}  // namespace
}  // namespace reef
