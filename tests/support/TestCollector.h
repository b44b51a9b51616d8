// A loopback analytics collector for tests: takes POSTs of JSON arrays of events, and
// keeps the "id" of every event it accepted. A policy decides, per request, to accept,
// to fail with a status, or to hold the answer back for a while.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace reef::test {

struct CollectorAnswer {
    int status = 200;   // a 2xx accepts the batch; anything else rejects it (nothing kept)
    int delayMs = 0;    // wait before answering
};

class TestCollector {
public:
    // Gets the number of the request (1, 2, ...).
    using Policy = std::function<CollectorAnswer(int request)>;
    explicit TestCollector(Policy policy = nullptr);
    ~TestCollector();
    TestCollector(const TestCollector&) = delete;
    TestCollector& operator=(const TestCollector&) = delete;

    std::string url() const;
    // The ids of every accepted event, in the order they arrived.
    std::vector<std::string> ids() const;
    // The events of every accepted batch, as JSON texts.
    std::vector<std::string> events() const;
    int requests() const;
    int badBodies() const;

private:
    Policy policy_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> ids_, events_;
    int requests_ = 0, badBodies_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace reef::test
