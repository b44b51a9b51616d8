// Our own small remote-configuration "SDK": one JSON object fetched with a GET from the
// remote-configuration address. Each member of the answer is one remote value (itself
// JSON). Work runs on the HTTP worker; every completion is handed to the main thread.
// The client counts as available only when an address is configured.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/Http.h"

namespace reef {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class FetchTaskStatus { Completed, Canceled, Faulted };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus LastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    std::string FetchTime;           // ISO time of the last successful fetch
    std::string ThrottledEndTime;    // ISO time until which fetching is throttled
};

class RemoteConfigClient {
public:
    // Remote values in the answer's order: key -> the value's JSON text.
    using Values = std::vector<std::pair<std::string, std::string>>;

    RemoteConfigClient(std::string url, HttpClient* http, HttpOptions options = {});

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMain);
    void SetDefaultsAsync(const Values& defaults);
    void FetchAsync(double cacheExpirationSeconds, std::function<void(FetchTaskStatus)> onMain);
    void ActivateAsync(std::function<void(bool)> onMain);
    ConfigInfo info() const;
    // The activated values (defaults where nothing was fetched), in key order.
    Values AllValues() const;

private:
    struct State {
        std::mutex mutex;
        Values defaults, fetched, active;
        bool hasFetched = false;
        ConfigInfo info;
    };
    std::string url_;
    HttpClient* http_;
    HttpOptions options_;
    std::shared_ptr<State> state_;
};

}  // namespace reef
