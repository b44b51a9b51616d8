// The libcurl backend of the HTTP client: one worker thread per request, time-outs
// always set, redirects limited to https (or loopback http) addresses.
#pragma once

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

private:
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace reef
