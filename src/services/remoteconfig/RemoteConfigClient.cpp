/*
 * Fetches one JSON object over HTTP and holds its members as key and text pairs until they are
 * activated. FetchAsync fills the fetched values on the HTTP worker, ActivateAsync copies them to
 * the active set, and AllValues reads that set, so fetched values stay invisible until activation.
 * The mutex in State guards what both threads touch, and completions are queued to the main
 * thread.
 */
#include "services/remoteconfig/RemoteConfigClient.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

#include "core/DoOnMainThread.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/Http.h"

namespace reef {

namespace {
// Real time by nature, not game time: the fetch time stamp and the end of the server's
// throttle window are wall-clock facts about the server (they are only reported and
// logged, never fed to game logic), so they read the system clock on the HTTP worker.
std::chrono::system_clock::time_point WallClockNow() { return std::chrono::system_clock::now(); }

// Formats in UTC, so the Z suffix holds: the Unix epoch gives 1970-01-01T00:00:00Z. gmtime_r fills
// a local tm rather than a shared one, which matters on a worker thread.
std::string IsoTime(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof(buf), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}
constexpr auto kThrottleWindowRealTime = std::chrono::seconds(60);  // wall-clock seconds
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

RemoteConfigClient::RemoteConfigClient(std::string url, HttpClient* http, HttpOptions options)
    : url_(std::move(url)), http_(http), options_(options), state_(std::make_shared<State>()) {}

// The answer is known at once but is still queued, so callers get it the same way as other
// completions. The first failing check decides: an empty address reports UnavailableMissing even
// when there is no HTTP client either.
void RemoteConfigClient::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMain) {
    DependencyStatus status = DependencyStatus::Available;
    if (url_.empty()) status = DependencyStatus::UnavailableMissing;
    else if (!IsAllowedServiceUrl(url_)) status = DependencyStatus::UnavailableInvalid;
    else if (!http_) status = DependencyStatus::UnavailableOther;
    DoOnMainThread::QueueOnMainThread([onMain = std::move(onMain), status] { onMain(status); });
}

void RemoteConfigClient::SetDefaultsAsync(const Values& defaults) {
    std::lock_guard lock(state_->mutex);
    state_->defaults = defaults;
}

void RemoteConfigClient::FetchAsync(double /*cacheExpirationSeconds*/, std::function<void(FetchTaskStatus)> onMain) {
    // Every fetch asks the server (no cache), so the expiration has nothing to do here.
    if (url_.empty() || !http_) {
        DoOnMainThread::QueueOnMainThread([onMain = std::move(onMain)] { onMain(FetchTaskStatus::Faulted); });
        return;
    }
    // The callback holds the shared state instead of this, so an answer that arrives after the
    // client is destroyed still has somewhere to write.
    std::shared_ptr<State> state = state_;
    {
        std::lock_guard lock(state->mutex);
        state->info.LastFetchStatus = LastFetchStatus::Pending;
    }
    http_->Get(url_, options_, [state, onMain = std::move(onMain)](const std::shared_ptr<HttpRequest>& request) {
        const HttpResponse& r = request->response();
        FetchTaskStatus task = FetchTaskStatus::Completed;
        std::string problem;  // logged on the main thread
        {
            std::lock_guard lock(state->mutex);
            ConfigInfo& info = state->info;
            // Tested ahead of r.ok so that throttling keeps its own reason. The task stays
            // Completed, so the caller has to read info() to learn of it. An answer at 12:00:00
            // gives an end time of 12:01:00.
            if (r.status == 429) {
                info.LastFetchStatus = LastFetchStatus::Failure;
                info.LastFetchFailureReason = FetchFailureReason::Throttled;
                info.ThrottledEndTime = IsoTime(WallClockNow() + kThrottleWindowRealTime);
            } else if (!r.ok) {
                info.LastFetchStatus = LastFetchStatus::Failure;
                info.LastFetchFailureReason = FetchFailureReason::Error;
                task = FetchTaskStatus::Faulted;
            } else {
                // Measured before it is parsed: an answer nested 150,000 deep would run the
                // stack out in dump() below. The log gets the size and reason, not the body.
                std::string why = "not a JSON object";
                nlohmann::ordered_json answer = ParseJson<nlohmann::ordered_json>(r.body, &why);
                // Valid JSON such as [1,2] is turned away too, because only an object has named
                // members. As with throttling, the task stays Completed and the failure shows in
                // info().
                if (answer.is_discarded() || !answer.is_object()) {
                    problem = text::Cat("[RemoteConfig] The answer (", r.body.size(), " bytes) cannot be used: ", why);
                    info.LastFetchStatus = LastFetchStatus::Failure;
                    info.LastFetchFailureReason = FetchFailureReason::Error;
                } else {
                    Values values;
                    // dump() keeps each value as JSON text: {"a":1,"b":"x"} gives 1 for a, and "x"
                    // with its quotes for b.
                    for (auto it = answer.begin(); it != answer.end(); ++it) values.emplace_back(it.key(), it.value().dump());
                    // Replaced only by a usable answer, so a later failed fetch leaves the earlier
                    // values ready to activate.
                    state->fetched = std::move(values);
                    state->hasFetched = true;
                    info.LastFetchStatus = LastFetchStatus::Success;
                    info.FetchTime = IsoTime(WallClockNow());
                }
            }
        }
        DoOnMainThread::QueueOnMainThread([onMain, task, problem] {
            if (!problem.empty()) Log::Error(problem);
            onMain(task);
        });
    });
}

// Activates either the whole fetched set or, before any successful fetch, the whole default set;
// the two are not merged key by key. The callback's bool says whether a fetch has ever succeeded,
// not whether the values differ from those active before.
void RemoteConfigClient::ActivateAsync(std::function<void(bool)> onMain) {
    bool changed;
    {
        std::lock_guard lock(state_->mutex);
        changed = state_->hasFetched;
        state_->active = state_->hasFetched ? state_->fetched : state_->defaults;
    }
    DoOnMainThread::QueueOnMainThread([onMain = std::move(onMain), changed] { onMain(changed); });
}

ConfigInfo RemoteConfigClient::info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

// Returns a copy made under the lock, so the caller can loop over it while a fetch or activation
// goes on.
RemoteConfigClient::Values RemoteConfigClient::AllValues() const {
    std::lock_guard lock(state_->mutex);
    return state_->active;
}

}  // namespace reef
