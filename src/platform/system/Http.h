// Plain HTTP GET and POST for the few services that talk to a server (remote
// configuration, geolocation, the analytics collector). Requests run on a worker thread with connect and total time-outs; the
// caller polls the request from the main thread (a routine waits on isDone()).
//
// Addresses must be https://, or http:// to a loopback host (127.0.0.1, ::1,
// localhost) for tests. An empty address means the service is off.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace reef {

struct HttpResponse {
    bool ok = false;      // transport succeeded and the status is 2xx
    int status = 0;       // HTTP status, 0 when no answer came
    std::string body;
    std::string error;    // transport error or "HTTP <status>"
};

// One request in flight. Safe to poll from the main thread while the worker fills it.
class HttpRequest {
public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once isDone() is true.
    const HttpResponse& response() const { return response_; }

    void Complete(HttpResponse response) {
        response_ = std::move(response);
        done_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done_{false};
    HttpResponse response_;
};

struct HttpOptions {
    long connectTimeoutMs = 4000;
    long totalTimeoutMs = 8000;
    long maxBodyBytes = 1 << 20;  // answers larger than this are cut off as errors
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    using DoneCallback = std::function<void(const std::shared_ptr<HttpRequest>&)>;

    // Starts a GET. A refused address completes the request at once with an error.
    // onDone, when given, runs once the request is complete: on the worker thread, or at
    // once on the calling thread for a refused address. Hand its work to the main thread.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options,
                                             DoneCallback onDone) = 0;
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {}) {
        return Get(url, options, nullptr);
    }

    // Starts a POST of `body` with the given content type, with the same rules and
    // time-outs as Get. A client without POST completes the request at once with an error.
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                              const std::string& contentType, const HttpOptions& options,
                                              DoneCallback onDone);

    // The client the game uses (set once at start-up by the app; tests set their own).
    static HttpClient* Current();
    static void SetCurrent(HttpClient* client);
};

// https:// anywhere, http:// only to loopback hosts. Explains a refusal in `why`.
bool IsAllowedServiceUrl(const std::string& url, std::string* why = nullptr);

}  // namespace reef
