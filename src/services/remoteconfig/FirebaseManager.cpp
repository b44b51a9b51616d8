#include "services/remoteconfig/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include "data/GameConfigManager.h"
#include "platform/system/Http.h"
#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"
#include "platform/system/Resources.h"

namespace reef {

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
        if (status == DependencyStatus::UnavailableMissing)
            Log::Info("[RemoteConfig] No remote configuration address is set; using the stored configuration");
        else
            Log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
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
    if (!client_) return "";
    RemoteConfigClient::Values values = client_->AllValues();
    if (values.empty()) return "";
    // Written member by member from parsed values, so no remote value can carry other
    // members into the text; a value that is not JSON is dropped.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, text] : values) {
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
        if (value.is_discarded()) {
            Log::Error("GetRemoteConfigJson: the value of " + key + " is not JSON; it is left out");
            continue;
        }
        // Held to the same rules as the delivered text; the rest of the answer is kept.
        if (std::string why; !FirebaseConfig::AcceptsRemoteValue(key, text, FishTable(), &why)) {
            Log::Error("GetRemoteConfigJson: the value of " + key + " is not usable (" + why + "); it is left out");
            continue;
        }
        out[key] = std::move(value);
    }
    return out.empty() ? "" : out.dump();
}

void FirebaseManager::ShowAllConfigs() {
    std::string text = GetRemoteConfigJson();
    Log::Info("ShowAllConfigs::: " + text);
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
