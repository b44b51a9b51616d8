/*
 * Starts the built reefclash-tool as a child process over a folder of analytics records and
 * compares what it prints. Before each test the fixture writes the same four records, three events
 * and one user property, through a real AnalyticsSink and waits until they are written, because
 * the tool sees nothing but the files. Run() then passes that folder on the command line, and
 * WithoutTimes() takes out the one column that changes from run to run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/analytics/AnalyticsSink.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AnalyticsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = std::string(REEF_BIN_DIR) + "/reefclash-tool";
        if (!fs::exists(tool_)) GTEST_SKIP() << "reefclash-tool is not built";
        // The process id keeps test programs running at the same time out of each other's folder;
        // the removal below clears what an earlier process with the same id may have left.
        data_ = fs::temp_directory_path() / ("reef-atool-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        AnalyticsSinkOptions o;
        o.folder = (data_ / "analytics").string();
        AnalyticsSink sink(o);
        auto event = [&](const char* backend, std::string name, TypedParameters p) {
            AnalyticsRecord r;
            r.backend = backend;
            r.name = std::move(name);
            r.parameters = std::move(p);
            sink.Submit(std::move(r));
        };
        event("firebase", "rating", {AnalyticParameter::Text("star", "4")});
        event("appsflyer", "new_level_2", {AnalyticParameter::Text("test", "test")});
        event("firebase", "progress_level_up", {AnalyticParameter::Int("n", 7), AnalyticParameter::Real("r", 0.5)});
        AnalyticsRecord property;
        property.type = AnalyticsRecord::Type::UserProperty;
        property.backend = "firebase";
        property.name = "session";
        property.value = "2";
        sink.Submit(property);
        // A failure here is fatal in SetUp, so gtest skips the test body rather than running the
        // tool over half the records.
        ASSERT_TRUE(sink.WaitWritten(5s));
    }
    void TearDown() override { fs::remove_all(data_); }

    // stdout of the tool, with the time at the start of each line cut off.
    std::string Run(const std::string& args, int* code = nullptr) {
        std::string command = tool_ + " " + args + " --data-dir '" + data_.string() + "' 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        // The loop above reads to the end of output before this waits for the child, so a tool
        // with much to print cannot block on a full pipe.
        int status = pclose(pipe);
        // pclose gives a wait status, not an exit code; a tool ended by a signal shows up as -1.
        if (code) *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return out;
    }
    static std::string WithoutTimes(const std::string& text) {
        std::string out, line;
        std::istringstream in(text);
        while (std::getline(in, line)) out += line.substr(line.find(' ') + 1) + "\n";
        // Keeps what follows the first space. In a line with no space find gives npos, and npos +
        // 1 wraps to 0, so the line stays whole.
        return out;
    }

    std::string tool_;
    fs::path data_;
};

TEST_F(AnalyticsToolTest, TailShowsTheLastEventsWithTheirParameters) {
    // A line that is not an event is skipped (and counted on stderr).
    for (const auto& e : fs::directory_iterator(data_ / "analytics"))
        if (e.path().extension() == ".jsonl") std::ofstream(e.path(), std::ios::app) << "{\"not\":\"an event\"}\n";
    int code = -1;
    // Three of the four records, in the order submitted: the oldest, rating, falls off. Text
    // values are printed in quotes and numbers without.
    EXPECT_EQ(WithoutTimes(Run("analytics tail -n 3", &code)),
              "appsflyer new_level_2 test=\"test\"\n"
              "firebase progress_level_up n=7 r=0.5\n"
              "firebase [property] session = 2\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(WithoutTimes(Run("analytics tail --backend firebase --name rating")), "firebase rating star=\"4\"\n");
}

TEST_F(AnalyticsToolTest, StatsCountByBackendAndName) {
    const std::string out = Run("analytics stats");
    // The property is left out of the 3 events but counted under its back-end and name, so
    // firebase has 2 events + 1 property = 3.
    for (const char* line : {"files\t1\n", "events\t3\n", "user properties\t1\n", "unreadable lines\t0\n",
                             "waiting for the collector\t0\n", "backend appsflyer\t1\n", "backend firebase\t3\n",
                             "name rating\t1\n", "name session\t1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
}

}  // namespace
}  // namespace reef
