/*
 * Exercises the analytics sink against real files, sockets and processes. Submitted records go to
 * day files and, when a collector address is set, into an outbox on disk from which they are
 * posted in batches and retried after failures. Submit does not wait for this work, so tests call
 * WaitWritten before reading files and WaitDelivered before asking the collector. Each test has
 * its own temporary folder, and a later sink on the same folder picks up what an earlier one left
 * queued.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/core/Engine.h"
#include "services/analytics/AnalyticsSink.h"
#include "support/TestCollector.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs side by side apart. The folder is removed first
        // as well, since a crashed run with the same id could have left files that would be
        // counted.
        folder_ = fs::temp_directory_path() /
                  ("reef-sink-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    AnalyticsSinkOptions Options(const std::string& url = "") {
        // Short flush and retry times let many failures and retries fit in a test. An empty
        // address gives a sink that writes files only. The HTTP client is lent by pointer, so it
        // must outlive the sink; the fixture's member does. The one-second total timeout also
        // decides the slow collector's case, where answers take three.
        AnalyticsSinkOptions o;
        o.folder = folder_.string();
        o.collectorUrl = url;
        o.http = &http_;
        o.flushSeconds = 0.05;
        o.retryMinSeconds = 0.02;
        o.retryMaxSeconds = 0.2;
        o.httpOptions.connectTimeoutMs = 500;
        o.httpOptions.totalTimeoutMs = 1000;
        return o;
    }

    // Sets no id and no time, although each written line carries both.
    static AnalyticsRecord Event(const std::string& name, TypedParameters params = {}) {
        AnalyticsRecord r;
        r.backend = "firebase";
        r.name = name;
        r.parameters = std::move(params);
        return r;
    }

    // Every line of every events file, in file order.
    std::vector<nlohmann::json> EventLines() const {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().rfind("events-", 0) == 0) files.push_back(e.path().string());
        // events-DAY.jsonl, then events-DAY.1.jsonl, events-DAY.2.jsonl, ...
        auto part = [](const std::string& f) {
            // The first 15 characters are the day's stem and the last six are ".jsonl"; what lies
            // between is the part. A first file of 21 characters leaves nothing and counts as 0,
            // while ".2" becomes 2. Comparing numbers puts part 10 after part 2, which comparing
            // text would not.
            std::string name = fs::path(f).filename().string();
            std::string mid = name.substr(15, name.size() - 21);
            return std::make_pair(name.substr(0, 15), mid.empty() ? 0 : std::stoi(mid.substr(1)));
        };
        // Directory iteration has no set order, so the files are sorted before their lines are
        // joined. The order checks depend on it.
        std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return part(a) < part(b); });
        std::vector<nlohmann::json> lines;
        for (const std::string& f : files) {
            // A line that is not whole JSON makes the parse throw, which fails the test that reads
            // it.
            std::ifstream in(f);
            std::string line;
            while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    fs::path folder_;
    CurlHttpClient http_;
};

TEST_F(AnalyticsSinkTest, WritesOneTypedObjectALineInTheDaysFile) {
    {
        AnalyticsSink sink(Options());
        sink.Submit(Event("rating", {AnalyticParameter::Text("star", "4"), AnalyticParameter::Int("big", 5000000000LL),
                                     AnalyticParameter::Real("f", 1.5)}));
        AnalyticsRecord property;
        property.type = AnalyticsRecord::Type::UserProperty;
        property.backend = "firebase";
        property.name = "session";
        property.value = "3";
        sink.Submit(property);
        // The inner block ends the sink's life before the files are read, and this wait makes sure
        // both records are written by then.
        ASSERT_TRUE(sink.WaitWritten(5s));
    }
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json& e = lines[0];
    EXPECT_EQ(e["backend"], "firebase");
    EXPECT_EQ(e["type"], "event");
    EXPECT_EQ(e["name"], "rating");
    EXPECT_EQ(e["params"], nlohmann::json::parse(R"([{"name":"star","type":"text","value":"4"},
        {"name":"big","type":"integer","value":5000000000},{"name":"f","type":"real","value":1.5}])"));
    EXPECT_EQ(e["time"].get<std::string>().size(), 24u);  // 2026-12-25T00:00:00.000Z
    EXPECT_EQ(lines[1]["type"], "user_property");
    EXPECT_EQ(lines[1]["value"], "3");
    // Two records written in quick succession must still differ in id, as the collector tests tell
    // events apart by it.
    EXPECT_NE(lines[0]["id"], lines[1]["id"]);
    // The file is named after the event's day (UTC).
    const std::string day = AnalyticsSink::DayStem(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::system_clock::now().time_since_epoch())
                                                       .count());
    EXPECT_TRUE(fs::exists(folder_ / (day + ".jsonl")));
}

TEST_F(AnalyticsSinkTest, ParametersThatCouldBePersonalNeverReachTheFile) {
    {
        AnalyticsSink sink(Options());
        sink.Submit(Event("play", {AnalyticParameter::Text("player_name", "Nemo"), AnalyticParameter::Text("IP", "1.2.3.4"),
                                   AnalyticParameter::Real("latitude", 48.1), AnalyticParameter::Text("map", "atlantic")}));
        ASSERT_TRUE(sink.WaitWritten(5s));
        // Three of the four parameters are dropped: player_name, IP in capitals and latitude. The
        // event itself is still written with map, so it is parameters that are counted here and
        // not events.
        EXPECT_EQ(sink.stats().scrubbedParameters, 3u);
    }
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"].size(), 1u);
    EXPECT_EQ(lines[0]["params"][0]["name"], "map");
}

TEST_F(AnalyticsSinkTest, FilesRollOverAndTheOldestGoPastTheTotalCap) {
    AnalyticsSinkOptions o = Options();
    // Small caps force both rules to act: 400 lines do not fit in 12,000 bytes, as each carries a
    // 24-character time beside its other fields.
    o.maxFileBytes = 4000;
    o.maxTotalBytes = 12000;
    {
        AnalyticsSink sink(o);
        for (int i = 0; i < 400; ++i) sink.Submit(Event("e" + std::to_string(i)));
        ASSERT_TRUE(sink.WaitWritten(5s));
    }
    uintmax_t total = 0;
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder_)) {
        if (e.path().filename().string().rfind("events-", 0) != 0) continue;
        ++files;
        total += fs::file_size(e.path());
        EXPECT_LE(fs::file_size(e.path()), o.maxFileBytes);
    }
    EXPECT_GE(files, 3);
    // A file opened when the total is just within 12,000 bytes may still grow by 4,000, so up to
    // 16,000 is allowed.
    EXPECT_LE(total, o.maxTotalBytes + o.maxFileBytes);  // the cap is checked when a file is opened
    // What is left is the newest, in order, ending with the last event.
    const auto lines = EventLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 400u);
    EXPECT_EQ(lines.back()["name"], "e399");
    // Each number must follow the one before. With e399 last, this shows that events were lost
    // only from the old end and none were skipped where one file gives way to the next.
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(std::stoi(lines[i]["name"].get<std::string>().substr(1)),
                  std::stoi(lines[i - 1]["name"].get<std::string>().substr(1)) + 1);
}

TEST_F(AnalyticsSinkTest, ACollectorThatSometimesFailsGetsEveryEventOnceInOrder) {
    // Every third request is answered with 503. At 50 events a batch, 1,000 events need at least
    // 20 posts, so several are bound to fail.
    test::TestCollector collector([](int request) { return test::CollectorAnswer{request % 3 == 0 ? 503 : 200}; });
    AnalyticsSinkOptions o = Options(collector.url());
    o.batchSize = 50;
    constexpr int kEvents = 1000;
    {
        AnalyticsSink sink(o);
        for (int i = 0; i < kEvents; ++i) sink.Submit(Event("e" + std::to_string(i)));
        ASSERT_TRUE(sink.WaitDelivered(30s));
        // An event counts as sent once, however many posts its batch needed.
        EXPECT_EQ(sink.stats().sent, static_cast<uint64_t>(kEvents));
        EXPECT_GT(sink.stats().failedPosts, 0u);
    }
    const auto events = collector.events();
    ASSERT_EQ(events.size(), static_cast<size_t>(kEvents));
    // The order holds only if a failed batch is sent again before later ones go out. Together with
    // the count above, this rules out gaps and repeats.
    for (int i = 0; i < kEvents; ++i) EXPECT_EQ(nlohmann::json::parse(events[i])["name"], "e" + std::to_string(i));
    const auto ids = collector.ids();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    // Once everything is delivered the current queue file is gone, so a later sink has nothing to
    // send again.
    EXPECT_FALSE(fs::exists(folder_ / "outbox" / "current.jsonl"));
}

TEST_F(AnalyticsSinkTest, TheDiskQueueSurvivesAKillAndEachEventIsSentOnce) {
    // A child process writes events for a collector that is not there, and is killed
    // while it writes.
    const std::string deadUrl = "http://127.0.0.1:9/collect";
    // The child writes one byte into this pipe to say that its first events are on disk.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        {
            // The child makes its own client, because a curl client created before the fork should
            // not be used on both sides of it. Options points at the fixture's client, so the
            // pointer is replaced.
            CurlHttpClient http;
            AnalyticsSinkOptions o = Options(deadUrl);
            o.http = &http;
            AnalyticsSink sink(o);
            // Has no end of its own: the parent's kill stops it, so the sink's destructor does not
            // get to finish the files.
            for (int i = 0;; ++i) {
                sink.Submit(Event("k" + std::to_string(i)));
                // At this point k0 to k300 have been submitted, which is 301 events. Waiting for
                // them to be written before signalling is what lets the parent expect more than
                // 300 in the queue.
                if (i == 300) {
                    sink.WaitWritten(5s);
                    char c = 1;
                    (void)!::write(ready[1], &c, 1);
                }
                if (i % 50 == 0) std::this_thread::sleep_for(1ms);
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the child signals. The parent has closed its own write end, so if the child
    // dies early the read returns 0 and the assertion fails instead of the test hanging.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    std::this_thread::sleep_for(30ms);  // killed in the middle of writing
    ::kill(child, SIGKILL);
    // The child is reaped before the folder is read, so nothing is still writing to it.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);

    // What the killed run left in its queue: every whole line.
    std::set<std::string> queued;
    for (const auto& e : fs::directory_iterator(folder_ / "outbox")) {
        if (e.path().extension() != ".jsonl") continue;
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            // Reaching the end of the file while reading a line means it has no newline: the kill
            // cut it short, so it is not expected to be delivered.
            if (in.eof()) break;
            // Parsing without exceptions yields a value that is not an object when the text is
            // damaged, and such lines are passed over.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) queued.insert(j["id"].get<std::string>());
        }
    }
    ASSERT_GT(queued.size(), 300u);

    test::TestCollector collector([](int request) { return test::CollectorAnswer{request % 2 == 0 ? 500 : 200}; });
    {
        // Nothing is submitted to this sink, so whatever the collector receives comes from the
        // outbox the killed child left behind.
        AnalyticsSink sink(Options(collector.url()));
        ASSERT_TRUE(sink.WaitDelivered(30s));
    }
    const auto ids = collector.ids();
    std::map<std::string, int> times;
    for (const std::string& id : ids) ++times[id];
    // Equal totals rule out extra events, and the loop below finds each queued id exactly once,
    // even though every second request was refused.
    EXPECT_EQ(ids.size(), queued.size());
    for (const std::string& id : queued) EXPECT_EQ(times[id], 1) << id;
}

// A server that answers every connection with bytes that are not HTTP, then closes.
class GarbageServer {
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back for url().
    // Binding and listening are done before the thread starts, so a client can connect as soon as
    // the constructor returns.
    GarbageServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) break;
                // The request is read before the answer is sent: closing a socket with unread
                // input can reset the connection, and the client might then not see the junk.
                char buf[4096];
                (void)!::recv(c, buf, sizeof(buf), 0);
                // Does not begin with an HTTP status line, so the client cannot take it for an
                // answer. MSG_NOSIGNAL on the send keeps a client that has already hung up from
                // ending the process with SIGPIPE.
                const char junk[] = "\x01\x02 not http at all \xff\r\n\r\n";
                (void)!::send(c, junk, sizeof(junk), MSG_NOSIGNAL);
                ::close(c);
            }
        });
    }
    ~GarbageServer() {
        // The flag is set before the shutdown wakes the blocked accept, so the thread leaves its
        // loop and the join can return.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

private:
    int fd_ = -1, port_ = 0;
    // Written by the destroying thread and read by the server's, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(AnalyticsSinkTest, ACollectorThatIsDownSlowOrSpeaksGarbageNeverHoldsUpTheFrames) {
    // Answers 200 only after three seconds, but the client gives up after one, so these posts
    // count as failures.
    test::TestCollector slow([](int) { return test::CollectorAnswer{200, 3000}; });
    GarbageServer garbage;
    const struct {
        const char* what;
        std::string url;
    } cases[] = {{"down", "http://127.0.0.1:9/collect"}, {"slow", slow.url()}, {"garbage", garbage.url()}};
    for (const auto& c : cases) {
        // Each case starts with an empty folder; otherwise lines and queued events of the case
        // before would add to the 600.
        fs::remove_all(folder_);
        AnalyticsSink sink(Options(c.url));
        Engine engine;
        int frames = 0;
        const auto start = std::chrono::steady_clock::now();
        // Each frame logs a few events; the frames do not wait for the collector.
        for (; frames < 120; ++frames) {
            for (int i = 0; i < 5; ++i) sink.Submit(Event("f" + std::to_string(frames)));
            engine.RunFrames(1);
            // Longer than the 0.05 s flush time, so a post can already be under way while the
            // remaining 109 frames run.
            if (frames == 10) std::this_thread::sleep_for(100ms);  // let the sender start a POST
        }
        // Taken before the sink is destroyed, so the time it needs to shut down is not part of the
        // measure.
        const auto took = std::chrono::steady_clock::now() - start;
        // The slow collector holds each answer for three seconds: all the frames ran
        // while the first POST was still waiting.
        EXPECT_LT(took, 2500ms) << c.what;
        EXPECT_TRUE(sink.WaitWritten(5s)) << c.what;
        // 120 frames with five events each make 600. All of them reach the files while none is
        // accepted by a collector, so writing does not depend on delivery.
        EXPECT_EQ(sink.stats().written, 600u) << c.what;
        EXPECT_EQ(sink.stats().sent, 0u) << c.what;
        EXPECT_EQ(EventLines().size(), 600u) << c.what;
    }
}

}  // namespace
}  // namespace reef
