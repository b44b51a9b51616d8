/*
 * Fans one logged event out to as many as three back-ends. LogEvent turns the route into an
 * ordered list and calls one function for each entry, and that function converts the loose values
 * into typed parameters in its own way before handing them over. Attribution events can take a
 * detour: until SetIsInitAppFlyerSuccess(true) they are stored unconverted, and that call then
 * sends them through the same SendToAppsFlyer as a direct event. The back-end slots, ready flag,
 * queue and scratch vectors are static and have no lock, so calls must not overlap between
 * threads.
 */
#include "services/analytics/AnalyticService.h"

#include "services/analytics/TrackingName.h"

#include <cmath>

#include "core/Development.h"
#include "persistence/UserDataService.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/Device.h"

namespace reef {

namespace {
using K = AnalyticBackendKind;

// Fills the array from the front and counts as it goes. There is no bounds check, so a list may
// hold three kinds at most; an empty list gives count 0, which sends nothing.
AnalyticRoute Make(std::initializer_list<K> kinds) {
    AnalyticRoute r;
    for (K k : kinds) r.backends[r.count++] = k;
    return r;
}

// The enum value is the array index, so a new kind needs a larger array as well. Returning a
// reference lets SetBackend and Backend share this one lookup.
AnalyticsBackend*& Slot(std::array<AnalyticsBackend*, 3>& all, K kind) { return all[static_cast<size_t>(kind)]; }
}  // namespace

AnalyticRoute AnalyticService::Route(ANALYTIC_MODULE type) {
    switch (type) {
        case ANALYTIC_MODULE::ENGINE: return Make({K::Engine});
        case ANALYTIC_MODULE::FIREBASE: return Make({K::Firebase});
        case ANALYTIC_MODULE::APPSFLYER: return Make({K::AppsFlyer});
        case ANALYTIC_MODULE::FACEBOOK: return Make({K::Engine, K::Firebase, K::AppsFlyer});
        case ANALYTIC_MODULE::ENGINE_FIREBASE: return Make({K::Engine, K::Firebase});
        case ANALYTIC_MODULE::ENGINE_APPFLYER: return Make({K::Engine, K::AppsFlyer});
        case ANALYTIC_MODULE::ENGINE_FACEBOOK: return Make({});
        case ANALYTIC_MODULE::ENGINE_FIREBASE_APPSFLYER: return Make({K::Engine, K::Firebase, K::AppsFlyer});
        case ANALYTIC_MODULE::ENGINE_APPFLYER_FACEBOOK: return Make({K::Engine, K::AppsFlyer});
        case ANALYTIC_MODULE::ENGINE_FACEBOOK_FIREBASE: return Make({K::Engine, K::Firebase});
        case ANALYTIC_MODULE::ALL_EXCLUDE_APPSFLYER: return Make({K::Engine, K::Firebase});
        case ANALYTIC_MODULE::FIREBASE_APPSFLYER: return Make({K::Firebase, K::AppsFlyer});
        default: return Make({K::Engine, K::Firebase, K::AppsFlyer});  // ALL and anything unknown
    }
}

// A none value and an empty string both come out as "", so a caller that must tell them apart has
// to test for std::monostate first, as ToFirebaseParameter and EngineLogEvent do.
std::string AnalyticService::ValueText(const AnalyticValue& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "";
            else if constexpr (std::is_same_v<T, std::string>) return x;
            else return text::ToText(x);
        },
        v);
}

// Works on its own copy, so the caller's string keeps its form: "level-1 start" gives
// "level_1_start".
std::string AnalyticService::ValidateFirebaseName(std::string inputStr) {
    for (char& c : inputStr)
        if (c == ' ' || c == '-') c = '_';
    return inputStr;
}

bool AnalyticService::ToFirebaseParameter(const std::string& key, const AnalyticValue& value, AnalyticParameter& out) {
    std::string name = ValidateFirebaseName(key);
    // Returning here leaves `out` as the caller passed it, so the result must be checked before
    // `out` is used.
    if (std::holds_alternative<std::monostate>(value)) return false;
    // get_if matches the exact type held and does not widen: 5LL becomes an Integer, while a plain
    // int 5 runs through to the last branch and becomes the text "5".
    if (const auto* i = std::get_if<long long>(&value)) out = AnalyticParameter::Int(std::move(name), *i);
    else if (const auto* f = std::get_if<float>(&value)) out = AnalyticParameter::Real(std::move(name), *f);
    else if (const auto* d = std::get_if<double>(&value)) out = AnalyticParameter::Real(std::move(name), *d);
    else out = AnalyticParameter::Text(std::move(name), ValueText(value));  // 32-bit integers too
    return true;
}

// The pointer is kept as it is, so whoever installs a back-end must clear the slot before
// destroying it. AnalyticsRuntime does that in its destructor.
void AnalyticService::SetBackend(AnalyticBackendKind kind, AnalyticsBackend* backend) { Slot(backends_, kind) = backend; }
AnalyticsBackend* AnalyticService::Backend(AnalyticBackendKind kind) { return Slot(backends_, kind); }

void AnalyticService::LogEvent(const std::string& customEventName, const AnalyticParameters& eventData,
                               ANALYTIC_MODULE type) {
    // The text is put together inside the check, so an event costs no string building when
    // debugging is off.
    if (Development::isEnableDebug) {
        std::string parameters;
        for (const auto& [key, value] : eventData)
            parameters += "PARA NAME: " + key + " - PARA VALUE: " + ValueText(value) + " ||";
        Development::Log("EventName: " + customEventName + " | " + parameters);
    }
    const AnalyticRoute route = Route(type);
    for (int i = 0; i < route.count; ++i) {
        switch (route.backends[i]) {
            case K::Engine: EngineLogEvent(customEventName, eventData); break;
            case K::Firebase: FirebaseLogEvent(customEventName, eventData); break;
            case K::AppsFlyer: AppsFlyerLogEvent(customEventName, eventData); break;
        }
    }
}

// Differs from the Firebase path in two ways: keys are passed on unchanged, and a plain int stays
// an Integer instead of becoming text.
void AnalyticService::EngineLogEvent(const std::string& eventName, const AnalyticParameters& eventData) {
    AnalyticsBackend* engine = Backend(K::Engine);
    if (!engine) return;
    TypedParameters typed;
    typed.reserve(eventData.size());
    for (const auto& [key, value] : eventData) {
        AnalyticParameter p;
        // Skipped without a warning here, while FirebaseLogEvent logs one for the same parameter.
        if (std::holds_alternative<std::monostate>(value)) continue;
        if (const auto* i = std::get_if<long long>(&value)) p = AnalyticParameter::Int(key, *i);
        else if (const auto* n = std::get_if<int>(&value)) p = AnalyticParameter::Int(key, *n);
        else if (std::holds_alternative<float>(value) || std::holds_alternative<double>(value)) {
            // Borrowed for its conversion to Real, but it also rewrites the name, so the original
            // key has to be put back afterwards: "boss-hp" would otherwise arrive as "boss_hp".
            ToFirebaseParameter(key, value, p);
            p.name = key;
        } else p = AnalyticParameter::Text(key, ValueText(value));
        typed.push_back(std::move(p));
    }
    engine->LogEvent(eventName, typed);
}

void AnalyticService::FirebaseLogEvent(const std::string& eventName, const AnalyticParameters& eventData) {
    const std::string name = ValidateFirebaseName(eventName);
    AnalyticsBackend* firebase = Backend(K::Firebase);
    // clear() keeps the capacity, so the vector stops allocating once it has grown to the largest
    // event. Its content lasts until the next Firebase event, so a back-end that needs the
    // parameters later must copy them.
    firebaseScratch_.clear();
    for (const auto& [key, value] : eventData) {
        AnalyticParameter p;
        if (!ToFirebaseParameter(key, value, p)) {
            Log::Warning("LogEvent:: Parameter " + key + " is null");
            continue;
        }
        firebaseScratch_.push_back(std::move(p));
    }
    // Tested after the conversion, so the warnings about null parameters appear even when no
    // back-end is installed.
    if (!firebase) return;
    // An exception from the back-end ends here, so the attribution entry that may follow in
    // LogEvent's route still gets its turn.
    try {
        firebase->LogEvent(name, firebaseScratch_);
    } catch (const std::exception& e) {
        Log::Error(std::string("Firebase LogEvent Exception:") + e.what());
    }
}

void AnalyticService::AppsFlyerLogEvent(const std::string& eventName, const AnalyticParameters& para) {
    if (!isInitAppFlyerSuccess) {
        // Tested before the push, so the size never passes the limit: with 256 waiting, one
        // leaves, one enters and 256 remain.
        if (appFlyerEventQueue_.size() >= kMaxQueuedAttributionEvents) {
            appFlyerEventQueue_.pop_front();
            ++droppedAttributionEvents_;
        }
        appFlyerEventQueue_.push_back({eventName, para, ANALYTIC_MODULE::APPSFLYER});
        return;
    }
    SendToAppsFlyer(eventName, para);
}

void AnalyticService::SendToAppsFlyer(const std::string& eventName, const AnalyticParameters& para) {
    AnalyticsBackend* appsFlyer = Backend(K::AppsFlyer);
    if (!appsFlyer) return;
    paraConvert_.clear();
    if (!para.empty()) {
        // A none value is kept and sent as empty text, unlike on the other two paths, which leave
        // the parameter out.
        for (const auto& [key, value] : para) paraConvert_.push_back(AnalyticParameter::Text(key, ValueText(value)));
        appsFlyer->LogEvent(eventName, paraConvert_);
        return;
    }
    try {
        paraConvert_.push_back(AnalyticParameter::Text("test", "test"));
        appsFlyer->LogEvent(eventName, paraConvert_);
    } catch (const std::exception& e) {
        Log::Error(std::string("AF TrackRichEvent messageError: ") + e.what());
    }
}

void AnalyticService::SetIsInitAppFlyerSuccess(bool ready) {
    isInitAppFlyerSuccess = ready;
    // Passing false closes the gate again: later events are queued, and those already waiting stay
    // where they are.
    if (!ready) return;
    if (droppedAttributionEvents_ > 0)
        Log::Warning(text::Cat("[Analytics] ", droppedAttributionEvents_,
                               " attribution events were dropped while the attribution back-end was not ready"));
    // Zeroed after the report, so a later period of not being ready reports its own losses and not
    // the sum.
    droppedAttributionEvents_ = 0;
    // Taken out first: a send may log again, and the queue stays closed now.
    std::deque<AnalycticEventData> waiting;
    waiting.swap(appFlyerEventQueue_);
    // Calls SendToAppsFlyer directly, since the events have already been through the ready check
    // in AppsFlyerLogEvent.
    for (const AnalycticEventData& e : waiting) SendToAppsFlyer(e.eventName, e.eventData);
}

void AnalyticService::LogNormalAnalyticMultipleKeyValue(const std::string& name, const std::vector<AnalyticValue>& list) {
    AnalyticParameters parameters;
    try {
        // Written as i + 1 < size() because size() - 1 would wrap round on an empty list. With
        // five entries the pairs start at 0 and 2, and entry 4 has no partner.
        for (size_t i = 0; i + 1 < list.size(); i += 2) {
            const auto* key = std::get_if<std::string>(&list[i]);
            // Thrown to reach the catch below, which gives up the whole event, including pairs
            // already collected. The number counts pairs from 0: list index 4 is reported as key
            // 2.
            if (!key) throw std::invalid_argument("key " + std::to_string(i / 2) + " is not text");
            if (key->empty() || std::holds_alternative<std::monostate>(list[i + 1])) continue;
            parameters.emplace_back(*key, list[i + 1]);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Something wrong while parsing parameter: ") + e.what());
        return;
    }
    // Reached even when every pair was skipped, so the event then goes out without parameters.
    LogEvent(name, parameters, ANALYTIC_MODULE::FIREBASE);
}

void AnalyticService::FirebaseSetUserProperty(const std::string& name, const std::string& value) {
    if (AnalyticsBackend* firebase = Backend(K::Firebase)) firebase->SetUserProperty(name, value);
}

// Gives an empty string while there is no current device.
std::string AnalyticService::GetAppsFlyerId() {
    DeviceInfo* device = DeviceInfo::Current();
    return device ? device->deviceUniqueIdentifier() : std::string();
}

// The installed back-ends stay in their slots; a test that wants them gone must set them to null
// itself.
void AnalyticService::ResetForTests() {
    isInitAppFlyerSuccess = false;
    appFlyerEventQueue_.clear();
    droppedAttributionEvents_ = 0;
    CurrentPlacement.clear();
}

void AnalyticService::UnlockMapEvent(const std::string& currentIDProgression) {
    double days = UserDataService::Instance()->DayUserPlayed();
    if (currentIDProgression != "atlantic") return;
    // Whole days decide the name: 2.9 days gives the suffix "2", 3.7 gives "3", and 4.0 is the
    // first value to take the "more than" name.
    double whole = std::floor(days);
    if (whole <= 3)
        LogEvent(TrackingName::unlock_map1_d + std::to_string(static_cast<int>(whole)), {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    else
        LogEvent(TrackingName::unlock_map1_more_than_d3, {}, ANALYTIC_MODULE::FIREBASE_APPSFLYER);
}

}  // namespace reef
