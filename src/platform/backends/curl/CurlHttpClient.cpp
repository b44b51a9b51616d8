/*
 * Runs each accepted HTTP request on its own thread and delivers the answer through a shared
 * HttpRequest. Get and Post wrap their arguments in a closure over Perform; Start checks the
 * address, launches the thread and keeps it in workers_ under mutex_. Perform makes one blocking
 * transfer with an easy handle of its own. Ended threads are joined by a later Start or by the
 * destructor, so the client must outlive every call to Get or Post.
 */
#include "platform/backends/curl/CurlHttpClient.h"

#include <curl/curl.h>

namespace reef {

namespace {
// The overflow flag tells a body over the limit apart from other failures, since curl itself only
// reports a write error for it.
struct BodySink {
    std::string* body;
    long limit;
    bool overflow = false;
};

// Curl calls this once per received chunk. With a limit of 100 and 90 bytes held, a chunk of 10
// still fits, while one of 20 is dropped whole and ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    size_t n = size * count;
    if (static_cast<long>(sink->body->size() + n) > sink->limit) {
        sink->overflow = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// Both pointers are borrowed and must stay valid until Perform returns; contentType must be set
// whenever body is.
struct PostBody {
    const std::string* body = nullptr;  // null: a GET
    const std::string* contentType = nullptr;
};

HttpResponse Perform(const std::string& url, const HttpOptions& options, PostBody post = {}) {
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "curl could not start";
        return r;
    }
    BodySink sink{&r.body, options.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_slist* headers = nullptr;
    if (post.body) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.body->data());
        // Curl does not copy the POSTFIELDS data, and the explicit size lets a body hold zero
        // bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body->size()));
        headers = curl_slist_append(headers, ("Content-Type: " + *post.contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    // Transfers run on worker threads, where curl must not use signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // No redirects: a service that moves is a configuration change, not something to follow.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Reefclash/0.1");
    CURLcode code = curl_easy_perform(curl);
    // Stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    r.status = static_cast<int>(status);
    // Tested first because the aborted transfer also sets a curl error code. The partial body is
    // dropped here, whereas an answer outside 200 to 299 keeps its body beside the error.
    if (sink.overflow) {
        r.error = "answer too large";
        r.body.clear();
    } else if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
    } else if (status < 200 || status >= 300) {
        r.error = "HTTP " + std::to_string(status);
    } else {
        r.ok = true;
    }
    return r;
}
}  // namespace

CurlHttpClient::CurlHttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

CurlHttpClient::~CurlHttpClient() {
    std::vector<Worker> workers;
    {
        // The list is taken under the lock but joined without it, so a worker waiting for the
        // mutex can still end.
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
    curl_global_cleanup();
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url, const HttpOptions& options,
                                                 DoneCallback onDone) {
    return Start(url, [url, options] { return Perform(url, options); }, std::move(onDone));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Post(const std::string& url, std::string body,
                                                  const std::string& contentType, const HttpOptions& options,
                                                  DoneCallback onDone) {
    return Start(
        url,
        [url, options, body = std::move(body), contentType] {
            // The closure owns the body and content type, so these pointers hold for the whole
            // transfer.
            return Perform(url, options, PostBody{&body, &contentType});
        },
        std::move(onDone));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Start(const std::string& url, std::function<HttpResponse()> perform,
                                                   DoneCallback onDone) {
    auto request = std::make_shared<HttpRequest>();
    std::string why;
    // A refused address starts no thread: the request is completed and onDone runs on the caller's
    // thread before Start returns. Otherwise onDone runs on the worker.
    if (!IsAllowedServiceUrl(url, &why)) {
        HttpResponse refused;
        refused.error = "address refused: " + why;
        request->Complete(std::move(refused));
        if (onDone) onDone(request);
        return request;
    }
    std::lock_guard lock(mutex_);
    ReapFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([request, perform = std::move(perform), onDone = std::move(onDone), finished] {
        request->Complete(perform());
        if (onDone) onDone(request);
        // Set last, after the callback, so a callback that starts another request cannot make
        // ReapFinished join the very thread it runs on.
        finished->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(worker), std::move(finished)});
    return request;
}

// The caller holds mutex_. The join must come before the slot is overwritten, because assigning to
// a joinable thread terminates the program. The last worker fills the gap, so the index stays put
// to check it too.
void CurlHttpClient::ReapFinished() {
    for (size_t i = 0; i < workers_.size();) {
        if (workers_[i].finished->load(std::memory_order_acquire)) {
            workers_[i].thread.join();
            workers_[i] = std::move(workers_.back());
            workers_.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace reef
