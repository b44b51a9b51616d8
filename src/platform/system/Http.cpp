/*
 * Decides which service addresses may be used, supplies the refusing default for POST, and keeps
 * the borrowed pointer to the current client. The address check lower-cases the whole URL, tests
 * its scheme, then cuts out the host with HostOf.
 */
#include "platform/system/Http.h"

#include <algorithm>
#include <cctype>

namespace reef {

namespace {
HttpClient* g_client = nullptr;

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so the character goes through
    // unsigned char first.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host part of "scheme://[user@]host[:port]/...", brackets kept off IPv6 literals.
std::string HostOf(const std::string& rest) {
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // Bracketed hosts are handled before the port is cut, since an IPv6 literal holds colons
    // itself: "[::1]:8080" gives "::1". An unclosed bracket gives an empty host.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}
}  // namespace

std::shared_ptr<HttpRequest> HttpClient::Post(const std::string&, std::string, const std::string&,
                                              const HttpOptions&, DoneCallback onDone) {
    auto request = std::make_shared<HttpRequest>();
    HttpResponse refused;
    refused.error = "this HTTP client cannot POST";
    // Complete comes before onDone so that the callback finds isDone() true.
    request->Complete(std::move(refused));
    if (onDone) onDone(request);
    return request;
}

HttpClient* HttpClient::Current() { return g_client; }
void HttpClient::SetCurrent(HttpClient* client) { g_client = client; }

bool IsAllowedServiceUrl(const std::string& url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0) {
        if (HostOf(lower.substr(8)).empty()) return refuse("the address has no host");
        return true;
    }
    if (lower.rfind("http://", 0) == 0) {
        std::string host = HostOf(lower.substr(7));
        // The whole host must match: "localhost.test" is refused.
        if (host == "127.0.0.1" || host == "localhost" || host == "::1") return true;
        return refuse("plain http is only allowed to a loopback host");
    }
    return refuse("only https addresses are allowed");
}

}  // namespace reef
