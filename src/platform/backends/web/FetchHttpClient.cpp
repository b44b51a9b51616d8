/*
 * Sends GET and POST requests through the browser with Emscripten's fetch. Start checks the URL
 * and puts all that the request needs into a heap-allocated InFlight, which travels as the fetch's
 * userData; Finish turns the outcome into an HttpResponse, completes the shared HttpRequest, calls
 * the callback and frees the InFlight.
 */
#include "platform/backends/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "platform/core/Log.h"

namespace reef {

namespace {

// What one fetch carries until the browser is done with it.
struct InFlight {
    std::shared_ptr<HttpRequest> request;
    HttpClient::DoneCallback onDone;
    long maxBodyBytes = 0;
    std::string body;         // kept alive while the browser sends it
    std::string contentType;  // the header array points into it
    // Name, value and the null that ends the list.
    const char* headers[3] = {nullptr, nullptr, nullptr};
};

// Serves as both success and error handler, so the outcome is read from the status alone.
void Finish(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->status >= 200 && fetch->status < 300) {
        // A limit of 0 or less means none. The size is checked once the whole answer is in memory,
        // and a larger one is reported as an error without its body.
        if (flight->maxBodyBytes > 0 && fetch->numBytes > static_cast<uint64_t>(flight->maxBodyBytes)) {
            response.error = "answer larger than " + std::to_string(flight->maxBodyBytes) + " bytes";
        } else {
            response.ok = true;
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
    } else if (fetch->status == 0) {
        response.error = "no answer (network, time-out or refused by the browser)";
    } else {
        response.error = "HTTP " + std::to_string(fetch->status);
    }
    // The request is completed before the callback sees it. The fetch is closed only after its
    // data was copied, and the flight goes last because it owns the callback.
    flight->request->Complete(std::move(response));
    if (flight->onDone) flight->onDone(flight->request);
    emscripten_fetch_close(fetch);
    delete flight;
}

}  // namespace

std::shared_ptr<HttpRequest> FetchHttpClient::Get(const std::string& url, const HttpOptions& options,
                                                  DoneCallback onDone) {
    return Start("GET", url, {}, {}, options, std::move(onDone));
}

std::shared_ptr<HttpRequest> FetchHttpClient::Post(const std::string& url, std::string body,
                                                   const std::string& contentType, const HttpOptions& options,
                                                   DoneCallback onDone) {
    return Start("POST", url, std::move(body), contentType, options, std::move(onDone));
}

std::shared_ptr<HttpRequest> FetchHttpClient::Start(const char* method, const std::string& url, std::string body,
                                                    const std::string& contentType, const HttpOptions& options,
                                                    DoneCallback onDone) {
    auto request = std::make_shared<HttpRequest>();
    std::string why;
    // A refused URL is reported like any other failure, but the callback runs before Start
    // returns, so a caller cannot count on having the returned request by then.
    if (!IsAllowedServiceUrl(url, &why)) {
        HttpResponse refused;
        refused.error = why;
        request->Complete(std::move(refused));
        if (onDone) onDone(request);
        return request;
    }

    auto* flight = new InFlight;
    flight->request = request;
    flight->onDone = std::move(onDone);
    flight->maxBodyBytes = options.maxBodyBytes;
    flight->body = std::move(body);
    flight->contentType = contentType;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The attributes were zeroed by the init call, so leaving out the last byte keeps the name
    // terminated.
    std::strncpy(attr.requestMethod, method, sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutMs > 0 ? options.totalTimeoutMs : 0);
    attr.userData = flight;
    attr.onsuccess = Finish;
    attr.onerror = Finish;
    if (std::strcmp(method, "POST") == 0) {
        attr.requestData = flight->body.data();
        attr.requestDataSize = flight->body.size();
        if (!flight->contentType.empty()) {
            flight->headers[0] = "Content-Type";
            flight->headers[1] = flight->contentType.c_str();
            attr.requestHeaders = flight->headers;
        }
    }
    // Without a fetch, the closing steps of Finish are done here. The callback was moved into the
    // flight, so it is called from there before the delete.
    if (!emscripten_fetch(&attr, url.c_str())) {
        Log::Warning("[Http] The browser did not start a request to " + url);
        HttpResponse failed;
        failed.error = "fetch did not start";
        request->Complete(std::move(failed));
        if (flight->onDone) flight->onDone(request);
        delete flight;
    }
    return request;
}

}  // namespace reef
