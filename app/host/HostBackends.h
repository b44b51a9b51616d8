// The platform services the game host opens for itself when the caller hands it none:
// the preference store in the data folder and the HTTP client. The desktop build links
// DesktopBackends.cpp (SQLite and curl); the browser build fills its own.
#pragma once

#include <memory>
#include <string>

namespace reef {

class HttpClient;
class PreferenceStore;

struct HostBackends {
    // The store's file name inside the data folder.
    const char* storeFileName = "";
    // Opens the store at `path` (inside the data folder); never null.
    std::unique_ptr<PreferenceStore> (*openStore)(const std::string& path) = nullptr;
    std::unique_ptr<HttpClient> (*makeHttp)() = nullptr;
};

// The backends of this build.
const HostBackends& DefaultHostBackends();

}  // namespace reef
