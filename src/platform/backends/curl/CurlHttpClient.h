// The libcurl backend of the HTTP client (GET and POST): one worker thread per request, time-outs
// always set, redirects limited to https (or loopback http) addresses.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/Http.h"

namespace reef {

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;  // waits for requests still running (bounded by their time-outs)

    using HttpClient::Get;
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options, DoneCallback onDone) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                      const HttpOptions& options, DoneCallback onDone) override;

private:
    std::shared_ptr<HttpRequest> Start(const std::string& url, std::function<HttpResponse()> perform,
                                       DoneCallback onDone);
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    // Joins the workers whose request has ended, so a long run of requests (the
    // analytics collector posts every few seconds) does not pile up threads.
    void ReapFinished();

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace reef
