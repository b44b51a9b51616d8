// HTTP through the browser's fetch (Emscripten's fetch API): requests run in the browser
// and complete on the main thread between frames. The same address rules as the desktop
// client apply; the browser adds its own (CORS, mixed content).
#pragma once

#include "platform/system/Http.h"

namespace reef {

class FetchHttpClient final : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options, DoneCallback onDone) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                      const HttpOptions& options, DoneCallback onDone) override;

private:
    std::shared_ptr<HttpRequest> Start(const char* method, const std::string& url, std::string body,
                                       const std::string& contentType, const HttpOptions& options,
                                       DoneCallback onDone);
};

}  // namespace reef
