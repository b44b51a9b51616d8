// Starts the remote-configuration client and turns the remote values into one JSON text,
// kept in the preference store so each start works from what the previous run fetched
// (or from the built-in "configs/firebaseconfig" on a first start) while a new fetch
// runs in the background.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "data/FirebaseConfig.h"
#include "services/remoteconfig/RemoteConfigClient.h"

namespace reef {

class FirebaseManager : public SingletonMono<FirebaseManager> {
public:
    static constexpr const char* CONFIG_FIREBASE_LOCAL = "CONFIG_FIREBASE_LOCAL";
    static constexpr const char* DEFAULT_CONFIG_RESOURCE = "configs/firebaseconfig";

    bool enableFirebaseRemoteConfig = true;
    bool enableFirebaseAnalytic = true;
    static inline bool isFirebaseAnalyticInitSuccess = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    bool isRemoteConfigFetchComplete = false;
    // The start-up waits end as soon as these are set, however the step ended.
    bool isDependencyCheckEnded = false;
    bool isFetchEnded = false;
    std::string defaultsConfig;
    static inline std::function<void(bool)> onRemoteConfigFetchComplete;

    // The remote-configuration address (the setting remote_config_url; empty: off).
    std::string remoteConfigUrl;
    HttpOptions fetchOptions;  // connect and total time-outs of the fetch

    void Init();
    bool IsInitialized() const { return isInitialized; }
    bool IsRemoteConfigFetchComplete() const { return isRemoteConfigFetchComplete; }
    const std::string& DefaultsRemoteConfig() const { return defaultsConfig; }
    const std::string& GetDefaultConfig() const { return defaultsConfig; }
    // One JSON object of the activated remote values, written member by member.
    std::string GetRemoteConfigJson();
    void ShowAllConfigs();
    void EnableAnalyticModule() { isFirebaseAnalyticInitSuccess = true; }

    // Parses the current text into a record: T::ParseConfig(text) keeps the record's
    // defaults for what the text lacks and gives all defaults for an empty or bad text.
    // A value that breaks the record's rules (FirebaseConfig::Problems, with the fish
    // table of the running configuration manager) is logged and takes the built-in
    // text's value instead.
    template <typename T>
    T ParseConfig() const {
        return T::ParseConfig(defaultsConfig, FishTable(), BuiltInConfig());
    }

    // For tests: the client in use.
    RemoteConfigClient* client() { return client_.get(); }

private:
    // The fish table remote fish ids are checked against; none without a manager.
    static const FishDataConfig* FishTable();
    // The record of the built-in text "configs/firebaseconfig" (itself held to the rules
    // against the record's defaults); the defaults without that text.
    static FirebaseConfig BuiltInConfig();
    void OnDependencies(DependencyStatus status);
    void EnableRemoteConfigModule();
    void LoadLocalConfigText();
    void OnFetchCompleted(FetchTaskStatus status);

    std::unique_ptr<RemoteConfigClient> client_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool localTextLoaded_ = false;
};

}  // namespace reef
