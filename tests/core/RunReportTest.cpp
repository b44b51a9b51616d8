/*
 * Checks the run log that goes through the single shared RunReport: while it is open, a Write adds
 * one line holding a JSON object, with the event name ahead of the fields. Because the tests share
 * that instance, those that open a file close it before reading it back, and the last one expects
 * a refused Open to leave it closed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "core/RunReport.h"

namespace reef {
namespace {

TEST(RunReport, WritesOneJsonObjectPerLineInFieldOrder) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    auto path = std::filesystem::temp_directory_path() / ("reef-report-" + std::to_string(::getpid()) + ".jsonl");
    RunReport& report = RunReport::Instance();
    ASSERT_TRUE(report.Open(path.string()));
    report.Write("boot", {{"decision", "match"}});
    report.Write("match_start", {{"fish", std::string("Ryu")}, {"played_count", 1}, {"online", false}, {"zoom", 1.5}});
    report.Close();
    report.Write("ignored");  // closed: nothing is written

    std::ifstream in(path);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third));
    // Compared as raw text, because the default nlohmann::json object sorts its keys and parsing
    // would hide a wrong field order.
    EXPECT_EQ(first, R"({"event":"boot","decision":"match"})");
    auto j = nlohmann::json::parse(second);
    EXPECT_EQ(j["fish"], "Ryu");
    EXPECT_EQ(j["played_count"], 1);
    EXPECT_EQ(j["online"], false);
    EXPECT_DOUBLE_EQ(j["zoom"].get<double>(), 1.5);
    std::filesystem::remove(path);
}

TEST(RunReport, BytesThatAreNotUtf8AreReplacedNotThrown) {
    auto path = std::filesystem::temp_directory_path() / ("reef-report-utf8-" + std::to_string(::getpid()) + ".jsonl");
    RunReport& report = RunReport::Instance();
    ASSERT_TRUE(report.Open(path.string()));
    // 0x80 is a continuation byte with nothing before it and 0xFF cannot occur in UTF-8, so each
    // of the two becomes its own U+FFFD, the bytes EF BF BD expected below.
    report.Write("input", {{"line", 1}, {"error", std::string("no widget named \"\x80\xff\"")}});
    report.Write("input", {{"line", 2}, {"error", "caf\xc3\xa9"}});
    report.Close();
    std::ifstream in(path);
    std::string first, second;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    EXPECT_EQ(nlohmann::json::parse(first)["error"], "no widget named \"\xef\xbf\xbd\xef\xbf\xbd\"");
    EXPECT_EQ(nlohmann::json::parse(second)["error"], "caf\xc3\xa9") << "good UTF-8 is kept";
    std::filesystem::remove(path);
}

TEST(RunReport, AnUnwritableFileIsRefused) {
    EXPECT_FALSE(RunReport::Instance().Open("/nonexistent-dir/x/report.jsonl"));
    EXPECT_FALSE(RunReport::Instance().isOpen());
}

}  // namespace
}  // namespace reef
