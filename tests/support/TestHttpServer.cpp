#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace reef::test {

namespace {
// Few workers: the tests ask one or two things at a time.
constexpr size_t kWorkers = 4;
// How long a connection may take to send its request.
constexpr time_t kReadTimeoutSeconds = 2;

int PortOf(const sockaddr_in& a) { return ntohs(a.sin_port); }
}  // namespace

TestHttpServer::TestHttpServer(Handler handler)
    : handler_(std::move(handler)), server_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *server_;
    s.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // One request per connection, answered with "Connection: close", as curl expects of
    // a server that ends every exchange.
    s.set_keep_alive_max_count(1);
    s.set_keep_alive_timeout(kReadTimeoutSeconds);
    s.set_read_timeout(kReadTimeoutSeconds, 0);
    s.set_write_timeout(kReadTimeoutSeconds, 0);
    // Every method and path comes here, before httplib's own routing.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        ++requests_;
        const TestHttpAnswer answer = handler_(req.target.empty() ? req.path : req.target);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delayMs);
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (answer.dropConnection || stop_) {
            DropConnection(req.remote_port);
            return httplib::Server::HandlerResponse::Handled;
        }
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
        return httplib::Server::HandlerResponse::Handled;
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        std::fprintf(stderr, "TestHttpServer: could not bind a port on 127.0.0.1\n");
        std::abort();
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stop() only ends a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server_->is_running()) {
        std::fprintf(stderr, "TestHttpServer: the server did not start\n");
        std::abort();
    }
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;  // cuts delays short
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::DropConnection(int remotePort) const {
    // httplib gives a handler no socket, so the connection's socket is found by its two
    // ends (this server's port and the client's) among the process's descriptors, and
    // shut down: the client sees the connection end with no answer, and httplib, whose
    // answer then cannot be sent, closes the descriptor as it always does.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = entry.path().filename().string();  // `end` points into it
        char* end = nullptr;
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (*end != '\0') continue;
        struct stat st {};
        if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        sockaddr_in local{}, peer{};
        socklen_t localLen = sizeof(local), peerLen = sizeof(peer);
        if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLen) != 0 ||
            local.sin_family != AF_INET || PortOf(local) != port_)
            continue;
        if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0 ||
            PortOf(peer) != remotePort)
            continue;
        ::shutdown(static_cast<int>(fd), SHUT_RDWR);
        return;
    }
}

}  // namespace reef::test
