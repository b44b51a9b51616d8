#include "services/remoteconfig/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include "data/GameConfigManager.h"
#include "platform/system/Http.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/PreferenceStore.h"
#include "platform/system/Resources.h"

namespace reef {

namespace {

// A remote value's name as it goes into a log line: a server can send any name, so a
// long one is cut.
std::string LoggedName(std::string_view name) {
    constexpr size_t kMax = 48;
    return name.size() <= kMax ? std::string(name) : std::string(name.substr(0, kMax)) + "...";
}

// "N bytes, K values: a, b, c" (at most kShown names, then "and M more").
std::string DescribeTaken(const nlohmann::ordered_json& taken, size_t textBytes) {
    if (taken.empty()) return "no remote values taken";
    constexpr size_t kShown = 24;
    std::string line = text::Cat(textBytes, " bytes, ", taken.size(), taken.size() == 1 ? " value: " : " values: ");
    size_t shown = 0;
    for (auto it = taken.begin(); it != taken.end() && shown < kShown; ++it, ++shown)
        line += (shown ? ", " : "") + LoggedName(it.key());
    if (taken.size() > shown) line += text::Cat(" and ", taken.size() - shown, " more");
    return line;
}

// Written member by member from parsed values, so no remote value can carry other
// members into the text; a value that is not JSON is dropped. In the answer's order.
nlohmann::ordered_json TakenValues(RemoteConfigClient* client, const FishDataConfig* fishTable) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (!client) return out;
    for (const auto& [key, text] : client->AllValues()) {
        std::string why;
        nlohmann::ordered_json value = ParseJson<nlohmann::ordered_json>(text, &why);
        if (value.is_discarded()) {
            Log::Error("GetRemoteConfigJson: the value of " + LoggedName(key) + " cannot be used (" + why + "); it is left out");
            continue;
        }
        // Held to the same rules as the delivered text; the rest of the answer is kept.
        if (!FirebaseConfig::AcceptsRemoteValue(key, text, fishTable, &why)) {
            Log::Error("GetRemoteConfigJson: the value of " + LoggedName(key) + " is not usable (" + why + "); it is left out");
            continue;
        }
        out[key] = std::move(value);
    }
    return out;
}

}  // namespace

const FishDataConfig* FirebaseManager::FishTable() { return GameConfigManager::LiveFishTable(); }

FirebaseConfig FirebaseManager::BuiltInConfig() {
    std::optional<std::string> text = Resources::LoadText(DEFAULT_CONFIG_RESOURCE);
    return text ? FirebaseConfig::ParseConfig(*text, FishTable(), FirebaseConfig{}) : FirebaseConfig{};
}

void FirebaseManager::Init() {
    client_ = std::make_unique<RemoteConfigClient>(remoteConfigUrl, HttpClient::Current(), fetchOptions);
    std::weak_ptr<bool> alive = alive_;
    client_->CheckAndFixDependenciesAsync([this, alive](DependencyStatus status) {
        if (alive.lock()) OnDependencies(status);
    });
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        isInitialized = true;
        if (enableFirebaseAnalytic) EnableAnalyticModule();
        if (enableFirebaseRemoteConfig) EnableRemoteConfigModule();
    } else {
        // No address is the ordinary offline set-up, not a fault.
        if (status == DependencyStatus::UnavailableMissing) {
            Log::Info("[RemoteConfig] No remote configuration address is set; using the stored configuration");
            // Analytics writes to the local sink, which needs no server: it is ready.
            if (enableFirebaseAnalytic) EnableAnalyticModule();
        } else {
            Log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
        }
        // No fetch will come: the game runs on the stored or built-in text.
        LoadLocalConfigText();
        isFetchEnded = true;
    }
    isDependencyCheckEnded = true;
}

void FirebaseManager::LoadLocalConfigText() {
    if (localTextLoaded_) return;
    localTextLoaded_ = true;
    PreferenceStore* store = PreferenceStore::Current();
    if (store && store->HasKey(CONFIG_FIREBASE_LOCAL)) {
        defaultsConfig = store->GetString(CONFIG_FIREBASE_LOCAL);
    } else if (auto text = Resources::LoadText(DEFAULT_CONFIG_RESOURCE)) {
        defaultsConfig = *text;
    } else {
        defaultsConfig.clear();
    }
}

void FirebaseManager::EnableRemoteConfigModule() {
    Log::Info("Load EnableRemoteConfigModule");
    LoadLocalConfigText();
    client_->SetDefaultsAsync({});
    std::weak_ptr<bool> alive = alive_;
    client_->FetchAsync(0, [this, alive](FetchTaskStatus status) {
        if (alive.lock()) OnFetchCompleted(status);
    });
}

void FirebaseManager::OnFetchCompleted(FetchTaskStatus status) {
    auto finish = [this](bool ok) {
        isFetchEnded = true;
        if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(ok);
    };
    if (status == FetchTaskStatus::Canceled) {
        Log::Warning("[RemoteConfig] Fetch canceled.");
        finish(false);
        return;
    }
    if (status == FetchTaskStatus::Faulted) {
        Log::Error("[RemoteConfig] Fetch encountered an error.");
        finish(false);
        return;
    }
    Log::Info("[RemoteConfig] Fetch completed successfully!");
    ConfigInfo info = client_->info();
    switch (info.LastFetchStatus) {
        case LastFetchStatus::Pending:
            Log::Error("[RemoteConfig] Latest Fetch call still pending.");
            isFetchEnded = true;
            return;
        case LastFetchStatus::Failure:
            if (info.LastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Error("[RemoteConfig] Fetch throttled until " + info.ThrottledEndTime);
            else if (info.LastFetchFailureReason == FetchFailureReason::Error)
                Log::Error("[RemoteConfig] Fetch failed for unknown reason");
            isFetchEnded = true;
            return;
        case LastFetchStatus::Success: break;
    }
    Log::Info("[RemoteConfig] Remote data loaded and ready (last fetch time " + info.FetchTime + ").");
    std::weak_ptr<bool> alive = alive_;
    client_->ActivateAsync([this, alive](bool) {
        if (!alive.lock()) return;
        ShowAllConfigs();
        isRemoteConfigFetchComplete = true;
        isFetchEnded = true;
        if (onRemoteConfigFetchComplete) onRemoteConfigFetchComplete(true);
    });
}

std::string FirebaseManager::GetRemoteConfigJson() {
    nlohmann::ordered_json taken = TakenValues(client_.get(), FishTable());
    return taken.empty() ? "" : taken.dump();
}

void FirebaseManager::ShowAllConfigs() {
    nlohmann::ordered_json taken = TakenValues(client_.get(), FishTable());
    std::string text = taken.empty() ? "" : taken.dump();
    // The size and the names of the values taken, never the text: an answer can be a
    // megabyte long.
    Log::Info("ShowAllConfigs::: " + DescribeTaken(taken, text.size()));
    if (!text.empty()) defaultsConfig = text;
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) {
        Log::Error("GetRemoteConfigJson: no preference store");
        return;
    }
    store->SetString(CONFIG_FIREBASE_LOCAL, defaultsConfig);
    if (!store->Save()) Log::Error("GetRemoteConfigJson: the preference store could not be written");
}

}  // namespace reef
