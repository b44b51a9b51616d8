// Opens a web address in the system's browser (the desktop's stand-in for a store's
// in-app review page). Only https addresses of printable characters are handed on; the
// game chooses the backend once (none: nothing opens, logged).
#pragma once

#include <string>

namespace reef {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (logged) when the address is refused or the system could not open it.
    bool Open(const std::string& url);

    // https, a host, and no spaces, quotes or control characters.
    static bool IsOpenable(const std::string& url);

    static UrlOpener* Current();
    static void SetCurrent(UrlOpener* opener);

protected:
    virtual bool OpenChecked(const std::string& url) = 0;
};

}  // namespace reef
