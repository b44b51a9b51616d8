// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the services that talk to a server
// (remote configuration, geolocation). It answers each GET with what the handler says,
// optionally after a delay, and counts the requests it saw.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace reef::test {

struct TestHttpAnswer {
    int status = 200;
    std::string body;
    int delayMs = 0;           // wait before answering
    bool dropConnection = false;  // close without answering
};

class TestHttpServer {
public:
    using Handler = std::function<TestHttpAnswer(const std::string& path)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    int requestCount() const { return requests_.load(); }

private:
    void Serve();

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace reef::test
