/*
 * Runs the curl HTTP client against a small server on the loopback interface, so that success,
 * error status, timeout, dropped connection and oversized body can each be produced at will. Get
 * returns a request object at once; the tests poll it until it is done and then judge the
 * response. The rule for which addresses may be contacted is tested as a plain function, and once
 * more through the client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/system/Http.h"
#include "platform/backends/curl/CurlHttpClient.h"
#include "support/TestHttpServer.h"

namespace reef {
namespace {

HttpResponse Wait(const std::shared_ptr<HttpRequest>& r) {
    // The 20 s deadline keeps a request that never completes from hanging the whole run; the test
    // then fails at the isDone check. The steady clock is not affected by changes to the system
    // time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(r->isDone());
    return r->response();
}

TEST(ServiceUrlPolicy, HttpsAnywhereHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://config.example.org/v1", true},
        {"HTTPS://config.example.org", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:9000/", true},
        {"http://config.example.org/", false},
        {"http://127.0.0.1.evil.org/", false},
        {"http://user@10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAllowedServiceUrl(c.url), c.allowed) << c.url;
}

TEST(CurlHttpClient, GetsBodyAndStatus) {
    test::TestHttpServer server([](const std::string& path) {
        if (path == "/ok") return test::TestHttpAnswer{200, R"({"a":1})"};
        return test::TestHttpAnswer{404, "nope"};
    });
    CurlHttpClient client;
    HttpResponse ok = Wait(client.Get(server.url("/ok")));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"a":1})");

    HttpResponse missing = Wait(client.Get(server.url("/missing")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    // An answer outside the 2xx range was still received, so the status is kept and the error text
    // is made from it.
    EXPECT_EQ(missing.error, "HTTP 404");
}

TEST(CurlHttpClient, TimesOutOnASlowServer) {
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, "{}", 3000}; });
    CurlHttpClient client;
    HttpOptions options;
    // The server holds its answer for 3000 ms, so finishing in under 3 s shows that this limit
    // ended the request.
    options.totalTimeoutMs = 300;
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = Wait(client.Get(server.url("/slow"), options));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(CurlHttpClient, RefusedAddressesCompleteAtOnceWithoutARequest) {
    CurlHttpClient client;
    auto r = client.Get("http://example.org/config");
    // Checked without waiting: a refused address gives a request that is already complete when Get
    // returns.
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->response().ok);
    EXPECT_NE(r->response().error.find("refused"), std::string::npos);
}

TEST(CurlHttpClient, DroppedConnectionIsAnError) {
    test::TestHttpServer server([](const std::string&) {
        test::TestHttpAnswer a;
        a.dropConnection = true;
        return a;
    });
    CurlHttpClient client;
    HttpResponse r = Wait(client.Get(server.url("/")));
    EXPECT_FALSE(r.ok);
    // Status 0 means that no HTTP answer arrived.
    EXPECT_EQ(r.status, 0);
}

TEST(CurlHttpClient, OversizedAnswerIsCutOff) {
    test::TestHttpServer server([](const std::string&) { return test::TestHttpAnswer{200, std::string(5000, 'x')}; });
    CurlHttpClient client;
    HttpOptions options;
    options.maxBodyBytes = 1000;
    HttpResponse r = Wait(client.Get(server.url("/"), options));
    EXPECT_FALSE(r.ok);
    // The body is 5000 bytes against a limit of 1000. What had been read by then is not handed
    // out, so a caller cannot mistake a part for the whole.
    EXPECT_TRUE(r.body.empty());
}

}  // namespace
}  // namespace reef
