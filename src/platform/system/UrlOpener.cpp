/*
 * Filters an address before a backend sees it: Open runs IsOpenable, and only an accepted address
 * reaches the backend's OpenChecked. Either failure is logged and returned as false.
 */
#include "platform/system/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/system/Http.h"

namespace reef {

namespace {
UrlOpener* g_opener = nullptr;
}

UrlOpener* UrlOpener::Current() { return g_opener; }
void UrlOpener::SetCurrent(UrlOpener* opener) { g_opener = opener; }

bool UrlOpener::IsOpenable(const std::string& url) {
    if (url.size() > 2048 || url.rfind("https://", 0) != 0) return false;
    // Refuses spaces, control characters and every non-ASCII byte, so international characters
    // must arrive percent-encoded.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return IsAllowedServiceUrl(url);
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("[Browser] Not opening the address: only plain https addresses are opened");
        return false;
    }
    if (!OpenChecked(url)) {
        Log::Warning("[Browser] The system browser could not be opened");
        return false;
    }
    return true;
}

}  // namespace reef
