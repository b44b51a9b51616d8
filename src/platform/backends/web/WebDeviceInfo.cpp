/*
 * Answers device questions by calling small JavaScript functions that return either an integer or
 * a malloc'ed UTF-8 text. BrowserText takes over and frees those texts. Where the browser reports
 * no memory size or yields no identifier, the base DeviceInfo answers instead.
 */
#include "platform/backends/web/WebDeviceInfo.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_JS(int, reef_browser_online, (), { return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; });

// A coarse main pointer decides at once. Otherwise touch points count only together with a mobile
// user agent, so a laptop with a touch screen and a mouse stays a desktop.
EM_JS(int, reef_browser_touch, (), {
    if (typeof window === 'undefined') return 0;
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) return 1;
    return (navigator.maxTouchPoints || 0) > 0 && /Mobi|Android|iPhone|iPad/.test(navigator.userAgent) ? 1 : 0;
});

EM_JS(int, reef_browser_cores, (), { return (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 1; });

// navigator.deviceMemory is in GB and rounded (Chromium only); 0 when unknown.
EM_JS(int, reef_browser_memory_mb, (), {
    return (typeof navigator !== 'undefined' && navigator.deviceMemory) ? Math.round(navigator.deviceMemory * 1024) : 0;
});

// A text from the browser, malloc'ed; `which`: 0 user agent, 1 platform, 2 installation id.
EM_JS(char*, reef_browser_text, (int which), {
    var out = "";
    try {
        if (which === 0) out = navigator.userAgent || "";
        else if (which === 1) out = (navigator.userAgentData && navigator.userAgentData.platform) || navigator.platform || "";
        else {
            var key = 'reefclash.installation';
            out = window.localStorage.getItem(key) || "";
            // Anything but 32 lowercase hex digits, including a missing entry, is replaced by a
            // new random id.
            if (!/^[0-9a-f]{32}$/.test(out)) {
                var bytes = new Uint8Array(16);
                crypto.getRandomValues(bytes);
                // The leading zero and slice(-2) give two digits per byte: 10 becomes 0a and 255
                // becomes ff, so 16 bytes make 32 digits.
                out = Array.from(bytes, function(b) { return ('0' + b.toString(16)).slice(-2); }).join("");
                // If this write throws, `out` already holds the new id and is still returned, but
                // the next call makes another one.
                window.localStorage.setItem(key, out);
            }
        }
    } catch (e) {
    }
    var size = lengthBytesUTF8(out) + 1;
    var text = _malloc(size);
    stringToUTF8(out, text, size);
    return text;
});

std::string BrowserText(int which) {
    char* text = reef_browser_text(which);
    std::string out(text ? text : "");
    std::free(text);
    return out;
}

}  // namespace

namespace reef {

NetworkReachability WebDeviceInfo::internetReachability() const {
    // Any connection counts as local area; a mobile data link is not told apart.
    return reef_browser_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

std::string WebDeviceInfo::deviceUniqueIdentifier() const {
    std::string id = BrowserText(2);
    // The id is empty when local storage could not even be read.
    return id.empty() ? DeviceInfo::deviceUniqueIdentifier() : id;
}

std::string WebDeviceInfo::deviceModel() const { return "Browser"; }

std::string WebDeviceInfo::operatingSystem() const {
    std::string platform = BrowserText(1);
    return platform.empty() ? std::string("Web") : "Web (" + platform + ")";
}

int WebDeviceInfo::processorCount() const { return reef_browser_cores(); }

int WebDeviceInfo::systemMemorySizeMB() const {
    int mb = reef_browser_memory_mb();
    return mb > 0 ? mb : DeviceInfo::systemMemorySizeMB();
}

DeviceType WebDeviceInfo::deviceType() const { return IsTouchDevice() ? DeviceType::Handheld : DeviceType::Desktop; }

bool WebDeviceInfo::IsTouchDevice() { return reef_browser_touch() != 0; }

}  // namespace reef
