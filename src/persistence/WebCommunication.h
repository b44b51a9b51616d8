// The bridge to the page that hosts the web build inside the instant-games container.
// The host keeps the player's data, so the bridge holds the web build's preference
// dictionary and the user record text, loads both from the host at start and writes
// them back on save; it also wraps the host's other services (the player's name, a
// home-screen shortcut, invitations, the messenger bot, the container's ads).
//
// Host functions are called by name through a HostPage; the page answers by method
// name through the answer handler the bridge registers on it, and only there. Outside
// a browser the bridge talks to a LocalHostPage, which keeps the two texts in the
// platform store, so the same code path runs on a desktop.
//
// What the host says is taken with care: an answer naming an unknown method, a string
// cache that is not a JSON object or a record that is not one is logged and dropped;
// a late answer never replaces what the game wrote since the load began; a completion
// (video watched, invitation sent, ...) counts only for a request that is waiting, and
// only once. Log lines carry sizes, never the record's text or a preference's value.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/SingletonMono.h"
#include "persistence/LocalHostPage.h"
#include "persistence/WebHostBridge.h"

namespace reef {

class WebCommunication : public SingletonMono<WebCommunication>, public WebHostBridge {
public:
    using ResultCallback = std::function<void(bool)>;

    static constexpr float kLoadTimeout = 5.0f;  // seconds of game time between requests
    static constexpr int kLoadRetries = 3;       // requests after the first one

    // The container's placement ids (15 digits, "_", 15 digits), from the settings
    // fb_interstitial_placement, fb_rewarded_placement and fb_banner_placement.
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;

    // The bridge of the web-host flow, or null outside it.
    static WebCommunication* InWebFlow() { return active_; }
    // Attaches to the current page (a local one outside a browser), starts the host side
    // and becomes the preference door's bridge. The boot calls it in the web-host flow.
    void StartWebFlow();
    // Talks to `page` from now on (null: the bridge's own local page); its answers come
    // through the handler registered here. Tests attach a fake page.
    void Attach(HostPage* page);
    HostPage* page() const { return page_; }

    // ---- the data --------------------------------------------------------------------
    Routine LoadData() override;
    bool isLoadDataCompleted() const { return isLoadDataCompleted_; }
    // True after a load the host never answered: what the host keeps is unknown, so
    // saves are held rather than written over the player's real data with a new
    // player's. A late answer with no record on the host, or a clear, releases them.
    bool savesHeld() const { return savesHeld_; }
    int loadRequests() const { return loadRequests_; }
    std::string GetUserData() override { return userData_; }
    void SetUserData(const std::string& value) override;
    void SaveUserData();
    void SavePlayerPref() override;
    void SaveAllData() override;
    void AddPlayerPref(const std::string& key, const std::string& value);
    std::string GetPlayerPref(const std::string& key) const;
    void SetPlayerPrefString(const std::string& key, const std::string& value) override;
    void SetPlayerPrefInt(const std::string& key, int value) override;
    void SetPlayerPrefFloat(const std::string& key, float value) override;
    std::string GetPlayerPrefString(const std::string& key, const std::string& defaultValue) override;
    int GetPlayerPrefInt(const std::string& key, int defaultValue) override;
    float GetPlayerPrefFloat(const std::string& key, float defaultValue) override;
    bool HasPlayerPrefKey(const std::string& key) override;
    void DeletePlayerPrefKey(const std::string& key) override;
    void ClearAllData() override;
    const std::map<std::string, std::string>& playerPrefs() const { return playerPrefs_; }

    // The string cache as the host keeps it: a JSON object of texts.
    std::string StringCacheText() const;

    // ---- the host's services -----------------------------------------------------------
    std::string GetFacebookName();
    bool CanCreateShortcut();
    bool CanInviteFriend();
    bool IsMobile();
    void CreateShortcut(std::function<void()> onShortcutCreatedCallback);
    void InviteFriend(ResultCallback onInviteFriendCompleteCallback);
    void SubcribeBot();
    void PreloadFacebookInstantInterstitialAds();
    void ShowFacebookInstantInterstitial(ResultCallback onShowInterstitialCompleteCallback);
    void ShowFacebookInstantRewardedVideo(ResultCallback onShowVideoAdsCompleteCallback);
    void ShowBannerAds();
    void HideBannerAds();
    void Log(const std::string& str);

    // The container's placement id form: 15 digits, "_", 15 digits.
    static bool IsPlacementId(std::string_view id);
    // The picture sent with an invitation: the game's PNG as a data URL.
    static std::string InvitePicture();

    ~WebCommunication() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string CallHost(std::string_view function, std::string_view argument = {});
    bool AskHost(std::string_view function);
    void RequestData();
    void OnAnswer(HostPage* from, std::string_view method, std::string_view text);
    void OnStringCacheResponse(std::string_view jsonStr);
    void OnUserDataResponse(std::string_view json);
    void OnShortcutCreated();
    void Complete(ResultCallback& pending, const char* what, bool result);
    // Stores a new waiting request; one still waiting is answered false first, so no
    // caller is left waiting for good.
    static void Replace(ResultCallback& pending, ResultCallback next, const char* what);
    void Detach();
    void Wrote(const std::string& key);
    // False (logged once) while saves are held.
    bool MaySave();

    static inline WebCommunication* active_ = nullptr;

    HostPage* page_ = nullptr;
    std::unique_ptr<LocalHostPage> localPage_;
    std::map<std::string, std::string> playerPrefs_;
    std::string userData_;
    bool isLoadDataCompleted_ = false;
    bool loadStarted_ = false;
    int loadRequests_ = 0;
    // What the game changed since the load began: a host answer never replaces it.
    std::set<std::string> writtenKeys_;
    bool userDataWritten_ = false;
    bool cleared_ = false;
    bool savesHeld_ = false;
    bool holdLogged_ = false;

    std::function<void()> onShortcutCreated;
    ResultCallback onInviteFriendComplete;
    ResultCallback onShowInterstitialComplete;
    ResultCallback onShowVideoAdsComplete;
};

}  // namespace reef
