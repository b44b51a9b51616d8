/*
 * Serves POST /collect from an HTTP server on its own thread, so a test can send real requests and
 * then read back what arrived. For each request the handler takes a number, asks the policy for an
 * answer, waits out the delay and stores the batch only if the answer is a 2xx. Handlers run on
 * pool threads while the test reads from its own, so counters, stored events and the stop flag are
 * guarded by mutex_.
 */
#include "support/TestCollector.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace reef::test {

TestCollector::TestCollector(Policy policy) : policy_(std::move(policy)), server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    s.new_task_queue = [] { return new httplib::ThreadPool(4); };
    s.set_keep_alive_max_count(1);
    s.set_read_timeout(2, 0);
    s.set_write_timeout(2, 0);
    s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
        int number;
        {
            std::lock_guard lock(mutex_);
            number = ++requests_;
        }
        // Called without the lock, so a policy may use the collector's getters; up to four workers
        // may run it at once.
        CollectorAnswer answer = policy_ ? policy_(number) : CollectorAnswer{};
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delayMs);
        while (std::chrono::steady_clock::now() < until) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (answer.status >= 200 && answer.status < 300) {
            // With exceptions off a malformed body gives a discarded value, which is no array and
            // so counts as a bad body.
            nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
            std::lock_guard lock(mutex_);
            if (!body.is_array()) {
                ++badBodies_;
                res.status = 400;
                return;
            }
            for (const auto& e : body) {
                ids_.push_back(e.value("id", std::string()));
                events_.push_back(e.dump());
            }
        }
        res.status = answer.status;
        res.set_content("{}", "application/json");
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        std::fprintf(stderr, "TestCollector: could not bind a port\n");
        std::abort();
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestCollector::~TestCollector() {
    {
        std::lock_guard lock(mutex_);
        // Raised before stop(), so a handler still in its delay leaves within about 10 ms.
        stop_ = true;
    }
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string TestCollector::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }

std::vector<std::string> TestCollector::ids() const {
    std::lock_guard lock(mutex_);
    return ids_;
}

std::vector<std::string> TestCollector::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

int TestCollector::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int TestCollector::badBodies() const {
    std::lock_guard lock(mutex_);
    return badBodies_;
}

}  // namespace reef::test
