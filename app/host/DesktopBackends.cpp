/*
 * Binds the host's preference store and HTTP client to concrete classes through captureless
 * lambdas, held in one static table that is built on the first call.
 */
#include "HostBackends.h"

#include "platform/backends/curl/CurlHttpClient.h"
#include "platform/backends/sqlite/SqlitePreferenceStore.h"

namespace reef {

const HostBackends& DefaultHostBackends() {
    static const HostBackends backends{
        SqlitePreferenceStore::kFileName,
        [](const std::string& path) -> std::unique_ptr<PreferenceStore> {
            return std::make_unique<SqlitePreferenceStore>(path);
        },
        []() -> std::unique_ptr<HttpClient> { return std::make_unique<CurlHttpClient>(); },
    };
    return backends;
}

}  // namespace reef
