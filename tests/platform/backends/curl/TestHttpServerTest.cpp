// The loopback server the service tests lean on keeps its word: loopback only, the
// request's target as sent, the answer asked for, and a prompt stop even while an
// answer is being held back.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/system/Http.h"
#include "support/TestHttpServer.h"

namespace reef {
namespace {

HttpResponse Wait(const std::shared_ptr<HttpRequest>& r) {
    // Polls every 5 ms for at most 20 s, so a stuck request becomes a failed check and not an
    // endless run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(r->isDone());
    return r->response();
}

TEST(TestHttpServer, ServesLoopbackOnAnEphemeralPortAndCountsRequests) {
    // The handler may run on a thread of the server, so the list is guarded. Both are declared
    // before the server and so outlive the handler that refers to them.
    std::mutex mutex;
    std::vector<std::string> seen;
    test::TestHttpServer server([&](const std::string& path) {
        std::lock_guard lock(mutex);
        seen.push_back(path);
        return test::TestHttpAnswer{201, R"({"n":1})"};
    });
    EXPECT_GT(server.port(), 0);
    EXPECT_EQ(server.url("/x"), "http://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_EQ(server.requestCount(), 0);
    CurlHttpClient client;
    // The query string has to reach the handler unchanged, as the comparison at the end shows.
    HttpResponse r = Wait(client.Get(server.url("/config?lang=en&v=2")));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, R"({"n":1})");
    // Sent after the first request has finished, which fixes the order of the two entries in seen.
    Wait(client.Get(server.url("/b")));
    EXPECT_EQ(server.requestCount(), 2);
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, (std::vector<std::string>{"/config?lang=en&v=2", "/b"}));
}

TEST(TestHttpServer, AnswersEveryStatusWithItsBody) {
    for (int status : {200, 204, 404, 429, 500, 503}) {
        // Each status gets its own server, and the handler's reference to status stays valid
        // because that server ends with the loop pass.
        test::TestHttpServer server([&](const std::string&) { return test::TestHttpAnswer{status, "{}"}; });
        CurlHttpClient client;
        HttpResponse r = Wait(client.Get(server.url("/")));
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.ok, status >= 200 && status < 300) << status;
    }
}

TEST(TestHttpServer, ADelayIsKeptAndADroppedConnectionGetsNoAnswer) {
    test::TestHttpServer server([](const std::string& path) {
        // The third value is the delay in milliseconds before the answer is sent.
        test::TestHttpAnswer a{200, "late", 300};
        a.dropConnection = path == "/drop";
        return a;
    });
    CurlHttpClient client;
    auto start = std::chrono::steady_clock::now();
    HttpResponse late = Wait(client.Get(server.url("/late")));
    // The 10 ms of slack allows for rounding in the timers.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    EXPECT_EQ(late.body, "late");
    HttpResponse dropped = Wait(client.Get(server.url("/drop")));
    EXPECT_FALSE(dropped.ok);
    EXPECT_EQ(dropped.status, 0);
    EXPECT_TRUE(dropped.body.empty());
    // A dropped request still counts, because the server did receive it.
    EXPECT_EQ(server.requestCount(), 2);
}

TEST(TestHttpServer, StopsAtOnceWhileAnAnswerIsHeldBack) {
    // Client and request live outside the block, so the request can still complete and be read
    // after the server is gone.
    CurlHttpClient client;
    std::shared_ptr<HttpRequest> request;
    std::chrono::steady_clock::duration stopping{};
    {
        auto server = std::make_unique<test::TestHttpServer>(
            [](const std::string&) { return test::TestHttpAnswer{200, "{}", 60000}; });
        HttpOptions options;
        // The server would hold its answer for 60 s and the client would wait 30 s, so neither
        // gives up by itself during the one second allowed for stopping.
        options.totalTimeoutMs = 30000;
        request = client.Get(server->url("/"), options);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until the request has reached the server. Otherwise the stop might be timed while
        // no answer is being held back.
        while (server->requestCount() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(server->requestCount(), 1);
        auto start = std::chrono::steady_clock::now();
        // Destroying the server is the step being timed; it has to break off the delay instead of
        // sitting it out.
        server.reset();
        stopping = std::chrono::steady_clock::now() - start;
    }
    EXPECT_LT(stopping, std::chrono::seconds(1));
    HttpResponse r = Wait(request);
    EXPECT_FALSE(r.ok);
    // The connection ended without an answer, so the client reports a failure with no status.
    EXPECT_EQ(r.status, 0);
}

}  // namespace
}  // namespace reef
