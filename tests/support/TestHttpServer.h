// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the services that talk to a server
// (remote configuration, geolocation). It answers every request with what the handler
// says, optionally after a delay, and counts the requests it saw. It runs on
// cpp-httplib, bound to an ephemeral loopback port, and stops when destroyed: a delay
// still running then is cut short and its connection closed without an answer.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace reef::test {

struct TestHttpAnswer {
    int status = 200;
    std::string body;             // sent as application/json
    int delayMs = 0;              // wait before answering
    bool dropConnection = false;  // close without answering
};

class TestHttpServer {
public:
    // Gets the request's target as sent: the path with its query, if any.
    using Handler = std::function<TestHttpAnswer(const std::string& path)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    int requestCount() const { return requests_.load(); }

private:
    // Closes the server's side of the connection from `remotePort` at once.
    void DropConnection(int remotePort) const;

    Handler handler_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace reef::test
