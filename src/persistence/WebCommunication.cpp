/*
 * Holds the web build's preferences and user record in memory and exchanges them as text with the
 * hosting page. Requests leave by function name through CallHost; answers come back through the
 * handler set in Attach, and OnAnswer passes them to the two data loaders or to the callback
 * waiting for a result. LoadData must run before any host data is accepted: it resets the flags
 * that later decide which answers count and whether saves may go out. Getters and setters touch
 * memory alone, so a change reaches the host only with a save call.
 */
#include "persistence/WebCommunication.h"

#include <charconv>
#include <cstdio>

#include "persistence/LocalHostPage.h"
#include "persistence/PlayerPrefsHelper.h"
#include "persistence/Settings.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/system/Crypto.h"
#include "platform/system/HostPage.h"
#include "platform/system/Resources.h"

namespace reef {

namespace {

// The member function Log (the host console) hides the engine's log inside the class.
using EngineLog = ::reef::Log;

constexpr const char* kPrefix = "[Web] ";

// A method name from the page is outside text: it is logged clipped and printable.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 48)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 48) out += "...";
    return out;
}

bool IsYes(std::string_view answer) { return answer == "true"; }

bool SettingIsOn(std::string_view name) {
    std::string v = Settings::Current().Get(name);
    // The match is exact and case-sensitive: "On" or an empty value counts as off.
    return v == "on" || v == "1" || v == "true" || v == "yes";
}

std::string Placement(const char* setting) {
    std::string value = Settings::Current().Get(setting);
    if (WebCommunication::IsPlacementId(value)) return value;
    const SettingInfo* info = Settings::Find(setting);
    // An unknown setting gives an empty id. The default is returned without being tested for the
    // placement form.
    std::string fallback = info ? std::string(info->defaultValue) : std::string();
    EngineLog::Warning(text::Cat(kPrefix, "The setting ", setting, " is not 15 digits, \"_\", 15 digits; using ", fallback));
    return fallback;
}

}  // namespace

WebCommunication::~WebCommunication() { Detach(); }

void WebCommunication::Awake() {
    InterstitialAdUnitId = Placement("fb_interstitial_placement");
    RewardedAdUnitId = Placement("fb_rewarded_placement");
    BannerAdUnitId = Placement("fb_banner_placement");
}

void WebCommunication::OnDestroy() { Detach(); }

void WebCommunication::Detach() {
    // The handler captures a raw `this`, so it has to leave the page before the bridge dies.
    // Detach runs from both OnDestroy and the destructor; the second run finds page_ null and
    // changes nothing.
    if (page_) page_->SetAnswerHandler({});
    page_ = nullptr;
    // A bridge that is not the active one leaves the active bridge and the preference door as they
    // are.
    if (active_ == this) {
        active_ = nullptr;
        if (PlayerPrefsHelper::webBridge() == this) PlayerPrefsHelper::SetWebBridge(nullptr);
    }
}

void WebCommunication::StartWebFlow() {
    singleton = this;
    active_ = this;
    // Attaching comes before JSInit so that the handler is already in place if the page answers
    // during that call.
    Attach(HostPage::Current());
    PlayerPrefsHelper::SetWebBridge(this);
    CallHost("JSInit");
    EngineLog::Info(text::Cat(kPrefix, "Web-host flow on, ", HostPage::Current() ? "in the page" : "with the local versions"));
}

void WebCommunication::Attach(HostPage* page) {
    // The old page loses its handler first, or it would go on calling into this bridge.
    if (page_) page_->SetAnswerHandler({});
    if (!page) {
        // The local page is made once and reused by later null attaches, so its two options are
        // read from the settings only at that first use.
        if (!localPage_) {
            localPage_ = std::make_unique<LocalHostPage>();
            localPage_->offerExtras = SettingIsOn("web_local_extras");
            localPage_->mobile = SettingIsOn("web_local_mobile");
        }
        page = localPage_.get();
    }
    page_ = page;
    // The answer names the page it came from: one that is no longer ours is not heard.
    page_->SetAnswerHandler([this, page](std::string_view method, std::string_view text) { OnAnswer(page, method, text); });
}

std::string WebCommunication::CallHost(std::string_view function, std::string_view argument) {
    // A call made before StartWebFlow attaches the local page, which keeps page_ from being null
    // below.
    if (!page_) Attach(nullptr);
    return page_->Call(function, argument);
}

// Any reply other than the exact text "true", an empty one included, means no.
bool WebCommunication::AskHost(std::string_view function) { return IsYes(CallHost(function)); }

bool WebCommunication::IsPlacementId(std::string_view id) {
    // 15 + 1 + 15 = 31 characters, with the separator at index 15. The length is tested first so
    // that id[15] is within the text.
    if (id.size() != 31 || id[15] != '_') return false;
    for (size_t i = 0; i < id.size(); ++i)
        if (i != 15 && (id[i] < '0' || id[i] > '9')) return false;
    return true;
}

// ---- the host's answers ---------------------------------------------------------------

void WebCommunication::OnAnswer(HostPage* from, std::string_view method, std::string_view text) {
    // Only the page the bridge talks to is heard, and only while it is the current page
    // (the local one stands in when there is none).
    HostPage* current = HostPage::Current();
    // With no current page only the first test applies, so a page attached by hand is still heard.
    // The local page is exempt from the second test even when a current page exists.
    if (from != page_ || (current && current != page_ && page_ != localPage_.get())) {
        EngineLog::Warning(text::Cat(kPrefix, "An answer from a page that is no longer the host was ignored"));
        return;
    }
    if (method == "OnStringCacheResponse") return OnStringCacheResponse(text);
    if (method == "OnUserDataResponse") return OnUserDataResponse(text);
    if (method == "OnShortcutCreated") return OnShortcutCreated();
    // Each success and fail pair shares one waiting slot and differs only in the bool passed on;
    // the answer's text is not used.
    if (method == "OnFacebookInstantInviteFriendSuccess") return Complete(onInviteFriendComplete, "invitation", true);
    if (method == "OnFacebookInstantInviteFriendFail") return Complete(onInviteFriendComplete, "invitation", false);
    if (method == "OnFacebookInstantInterstitialAdsWatched") return Complete(onShowInterstitialComplete, "interstitial", true);
    if (method == "OnFacebookInstantInterstitialAdsFail") return Complete(onShowInterstitialComplete, "interstitial", false);
    if (method == "OnFacebookInstantRewardVideoWatched") return Complete(onShowVideoAdsComplete, "rewarded video", true);
    if (method == "OnFacebookInstantRewardVideoFail") return Complete(onShowVideoAdsComplete, "rewarded video", false);
    EngineLog::Warning(text::Cat(kPrefix, "Unknown answer \"", Printable(method), "\" (", text.size(), " bytes) ignored"));
}

void WebCommunication::OnStringCacheResponse(std::string_view jsonStr) {
    // loadStarted_ stays true once a load has begun, so a cache that comes after the timeout is
    // still merged. After ClearAllData nothing is taken until the next LoadData. This answer does
    // not end LoadData's wait; only the user record does.
    if (!loadStarted_ || cleared_) {
        EngineLog::Warning(text::Cat(kPrefix, "A string cache nobody asked for (", jsonStr.size(), " bytes) was ignored"));
        return;
    }
    // Empty text and JSON null both mean there is nothing to merge, so neither is logged as an
    // error.
    if (jsonStr.empty()) return;
    std::string error;
    nlohmann::json parsed = ParseJson(jsonStr, &error);
    if (parsed.is_discarded()) {
        EngineLog::Error(text::Cat(kPrefix, "The string cache from the host is not JSON (", jsonStr.size(), " bytes, ", error,
                                   "); nothing was taken"));
        return;
    }
    if (parsed.is_null()) return;
    if (!parsed.is_object()) {
        EngineLog::Error(text::Cat(kPrefix, "The string cache from the host is not a JSON object (", jsonStr.size(),
                                   " bytes); nothing was taken"));
        return;
    }
    // Each key stands alone: a member that is not a text is skipped, the others are
    // taken, except where the game wrote the key since the load began (that is newer).
    int taken = 0, notText = 0, kept = 0;
    // This merges rather than replaces: keys already in memory but absent from the answer stay.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (!it.value().is_string()) {
            ++notText;
            continue;
        }
        // Deleted keys are in this set too, so a late cache cannot bring one back.
        if (writtenKeys_.contains(it.key())) {
            ++kept;
            continue;
        }
        playerPrefs_[it.key()] = it.value().get<std::string>();
        ++taken;
    }
    EngineLog::Info(text::Cat(kPrefix, "String cache: ", taken, " keys taken (", jsonStr.size(), " bytes)"));
    if (notText > 0)
        EngineLog::Warning(text::Cat(kPrefix, "String cache: ", notText, " members that are not texts were skipped"));
    if (kept > 0)
        EngineLog::Info(text::Cat(kPrefix, "String cache: ", kept, " keys the game changed since the load were kept"));
}

void WebCommunication::OnUserDataResponse(std::string_view json) {
    // Past this check the answer ends LoadData's wait whatever its text holds, even when it is
    // malformed and dropped further down.
    if (!loadStarted_ || cleared_) {
        EngineLog::Warning(text::Cat(kPrefix, "A user record nobody asked for (", json.size(), " bytes) was ignored"));
        return;
    }
    // Either way the host has answered the load.
    isLoadDataCompleted_ = true;
    if (savesHeld_) {
        // The game gave up waiting and started without the host's data. With no record
        // on the host nothing can be lost, so saving resumes; a real record stays the
        // one to keep, and this session's progress is not written over it.
        if (json.empty() || json == "null") {
            savesHeld_ = false;
            EngineLog::Info(text::Cat(kPrefix, "The host answered late with no record; saves resume"));
        } else {
            // The hold only stops writes. The text still goes through the checks below and becomes
            // userData_ unless the game has set its own.
            EngineLog::Warning(text::Cat(kPrefix, "The host's record (", json.size(),
                                         " bytes) came after the game started without it; it is kept on the host and"
                                         " this session's saves stay held"));
        }
    }
    // A separate flag is used because the game may have set an empty record, which userData_ alone
    // could not tell from no record.
    if (userDataWritten_) {
        EngineLog::Info(text::Cat(kPrefix, "A user record from the host (", json.size(),
                                  " bytes) came after the game set its own; the game's is kept"));
        return;
    }
    if (!json.empty()) {
        std::string error;
        nlohmann::json parsed = ParseJson(json, &error);
        // JSON null is stored as empty text, so readers see one form of "no record". A parse
        // failure is neither null nor an object and falls to the next branch.
        if (parsed.is_null()) {
            json = {};
        } else if (!parsed.is_object()) {
            EngineLog::Error(text::Cat(kPrefix, "The user record from the host is not a JSON object (", json.size(), " bytes",
                                       error.empty() ? "" : ", ", error, "); the game starts a new one"));
            // userData_ keeps what it had: empty after LoadData's reset, or the text of an earlier
            // answer to the same load.
            return;
        }
    }
    // Parsing served only as a check; the host's own text is kept, not a rewritten form of it.
    userData_ = std::string(json);
    EngineLog::Info(text::Cat(kPrefix, "User record from the host: ", userData_.size(), " bytes"));
}

void WebCommunication::OnShortcutCreated() {
    if (!onShortcutCreated) {
        EngineLog::Warning(text::Cat(kPrefix, "A shortcut answer with no request waiting was ignored"));
        return;
    }
    std::function<void()> callback = std::move(onShortcutCreated);
    // A moved-from std::function has an unspecified state, so null is assigned to make the next
    // emptiness test reliable.
    onShortcutCreated = nullptr;
    callback();
}

// `pending` refers to the member slot itself, so clearing it here is what makes a repeated answer
// find nothing waiting.
void WebCommunication::Complete(ResultCallback& pending, const char* what, bool result) {
    if (!pending) {
        EngineLog::Warning(text::Cat(kPrefix, "A ", what, " answer with no request waiting was ignored"));
        return;
    }
    // Cleared before the call: the callback may ask again, and an answer counts once.
    ResultCallback callback = std::move(pending);
    pending = nullptr;
    callback(result);
}

void WebCommunication::Replace(ResultCallback& pending, ResultCallback next, const char* what) {
    if (pending) {
        EngineLog::Warning(text::Cat(kPrefix, "A new ", what, " request replaces one still waiting; that one fails"));
        ResultCallback old = std::move(pending);
        pending = nullptr;
        old(false);
    }
    // `next` may be empty; the host's answer is then logged as one with no request waiting.
    pending = std::move(next);
}

// ---- the data ---------------------------------------------------------------------------

void WebCommunication::RequestData() {
    // The first request counts too, so a load that gives up reports 1 + 3 = 4.
    ++loadRequests_;
    CallHost("JSLibRequestDataFromFacebook");
}

Routine WebCommunication::LoadData() {
    // Everything is reset before the request goes out. A page may answer inside the call, and
    // clearing afterwards would throw that answer away.
    playerPrefs_.clear();
    userData_.clear();
    writtenKeys_.clear();
    userDataWritten_ = false;
    cleared_ = false;
    savesHeld_ = false;
    holdLogged_ = false;
    isLoadDataCompleted_ = false;
    loadStarted_ = true;
    loadRequests_ = 0;
    RequestData();
    float timeout = kLoadTimeout;
    int retries = kLoadRetries;
    // If the page answered during RequestData, the loop is skipped and the load ends without
    // waiting a frame.
    while (!isLoadDataCompleted_) {
        co_await NextFrame();
        // Checked again after the frame and before the clock, so an answer that arrives in the
        // last frame is not taken for a timeout.
        if (isLoadDataCompleted_) break;
        timeout -= Time::deltaTime();
        if (timeout > 0) continue;
        // With 5 seconds per request and 3 retries, the first request and each repeat get a full
        // wait: 4 x 5 = about 20 seconds of game time before giving up.
        if (retries <= 0) {
            // Completion is set so that the game can start, while the hold protects the host's
            // copy. loadStarted_ stays true, which lets OnUserDataResponse still handle a late
            // answer.
            isLoadDataCompleted_ = true;
            savesHeld_ = true;
            EngineLog::Warning(text::Cat(kPrefix, "The host did not answer ", loadRequests_,
                                         " requests for the player's data; starting with defaults, and holding saves"
                                         " so that the data the host keeps is not overwritten"));
            break;
        }
        EngineLog::Warning(text::Cat(kPrefix, "The host has not answered; asking again"));
        RequestData();
        timeout = kLoadTimeout;
        --retries;
    }
}

void WebCommunication::SetUserData(const std::string& value) {
    // Only memory changes here. The flag makes this text win over any record the host sends later
    // for the same load.
    userData_ = value;
    userDataWritten_ = true;
}

bool WebCommunication::MaySave() {
    if (!savesHeld_) return true;
    // One warning per load: LoadData resets holdLogged_, and repeated saves during the hold stay
    // quiet.
    if (!holdLogged_) {
        holdLogged_ = true;
        EngineLog::Warning(text::Cat(kPrefix, "Not saving: the host never sent the player's data, and a save now"
                                              " would replace it"));
    }
    return false;
}

void WebCommunication::SaveUserData() {
    if (MaySave()) CallHost("JSLibWriteUserData", userData_);
}

std::string WebCommunication::StringCacheText() const {
    // An explicit object makes an empty dictionary come out as {}; a default json value would come
    // out as null.
    nlohmann::json cache = nlohmann::json::object();
    for (const auto& [key, value] : playerPrefs_) cache[key] = value;
    // A value that is not UTF-8 is written with replacement characters rather than lost.
    return cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WebCommunication::SavePlayerPref() {
    if (MaySave()) CallHost("JSLibWriteStringCache", StringCacheText());
}

void WebCommunication::SaveAllData() {
    // Tested up front so that a hold stops both writes, not just the one inside SavePlayerPref.
    if (!MaySave()) return;
    SavePlayerPref();
    CallHost("JSLibWriteUserData", userData_);
}

// The set only grows until the next LoadData empties it; saving does not remove keys.
void WebCommunication::Wrote(const std::string& key) { writtenKeys_.insert(key); }

void WebCommunication::AddPlayerPref(const std::string& key, const std::string& value) {
    // The typed setters all end here, so every value is held as text: the int 7 becomes "7".
    playerPrefs_[key] = value;
    Wrote(key);
}

std::string WebCommunication::GetPlayerPref(const std::string& key) const {
    auto it = playerPrefs_.find(key);
    // A missing key and a stored empty text both give ""; HasPlayerPrefKey tells them apart.
    return it == playerPrefs_.end() ? std::string() : it->second;
}

void WebCommunication::SetPlayerPrefString(const std::string& key, const std::string& value) { AddPlayerPref(key, value); }

void WebCommunication::SetPlayerPrefInt(const std::string& key, int value) { AddPlayerPref(key, std::to_string(value)); }

void WebCommunication::SetPlayerPrefFloat(const std::string& key, float value) {
    // The shortest text that reads back as the same float.
    char buf[32];
    // to_chars ignores the locale and writes no terminating zero, hence the string built up to
    // `end`. 0.1f gives "0.1", where std::to_string would give "0.100000".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    AddPlayerPref(key, ec == std::errc() ? std::string(buf, end) : std::to_string(value));
}

std::string WebCommunication::GetPlayerPrefString(const std::string& key, const std::string& defaultValue) {
    std::string value = GetPlayerPref(key);
    // A stored empty text also yields the default, although the key exists.
    return value.empty() ? defaultValue : value;
}

int WebCommunication::GetPlayerPrefInt(const std::string& key, int defaultValue) {
    std::string value = GetPlayerPref(key);
    int parsed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The whole text must be one int in range. "12abc" stops at the "a", "3.5" stops at the point
    // and "3000000000" overflows a 32-bit int; each gives the default.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return defaultValue;
    return parsed;
}

float WebCommunication::GetPlayerPrefFloat(const std::string& key, float defaultValue) {
    std::string value = GetPlayerPref(key);
    float parsed = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // The same whole-text rule as for ints. A value stored as the int 7 reads back here as 7.0,
    // and 2.0f is stored as "2", which the int getter can read.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) return defaultValue;
    return parsed;
}

bool WebCommunication::HasPlayerPrefKey(const std::string& key) { return playerPrefs_.contains(key); }

void WebCommunication::DeletePlayerPrefKey(const std::string& key) {
    playerPrefs_.erase(key);
    // A deletion counts as a write, so that a host cache arriving later does not restore the key.
    Wrote(key);
}

void WebCommunication::ClearAllData() {
    // The record of written keys can stay as it is: cleared_ turns away every host data answer
    // until LoadData resets both.
    userData_.clear();
    playerPrefs_.clear();
    // Whatever the host still sends from before the clear is older than it; a load
    // that was waiting has nothing left to wait for.
    cleared_ = true;
    isLoadDataCompleted_ = true;
    // The player chose to erase what the host keeps, so there is nothing left to protect.
    savesHeld_ = false;
    // Sent without asking MaySave, so a clear reaches the host even if saves were held until now.
    CallHost("JSClearData");
}

// ---- the host's services ----------------------------------------------------------------

std::string WebCommunication::GetFacebookName() { return CallHost("JSLibFacebookName"); }
// These questions are answered by the return value of the call itself, not through the answer
// handler.
bool WebCommunication::CanCreateShortcut() { return AskHost("JSCanCreateShortcut"); }
bool WebCommunication::CanInviteFriend() { return AskHost("JSCanInviteFriend"); }
bool WebCommunication::IsMobile() { return AskHost("JSIsMobile"); }

void WebCommunication::CreateShortcut(std::function<void()> onShortcutCreatedCallback) {
    // This callback has no result to carry, so a replaced one is dropped without being called,
    // unlike the requests that go through Replace.
    if (onShortcutCreated) EngineLog::Warning(text::Cat(kPrefix, "A new shortcut request replaces one still waiting"));
    onShortcutCreated = std::move(onShortcutCreatedCallback);
    CallHost("JSCreateShortcut");
}

void WebCommunication::InviteFriend(ResultCallback onInviteFriendCompleteCallback) {
    // The callback is stored before the host is called; an answer given during the call would
    // otherwise find nothing waiting.
    Replace(onInviteFriendComplete, std::move(onInviteFriendCompleteCallback), "invitation");
    CallHost("JSFacebookInstantInviteFriend", InvitePicture());
}

void WebCommunication::SubcribeBot() { CallHost("JSSubcribeBot"); }

void WebCommunication::PreloadFacebookInstantInterstitialAds() {
    CallHost("JSPreloadFacebookInstantInterstitialAds", InterstitialAdUnitId);
}

void WebCommunication::ShowFacebookInstantInterstitial(ResultCallback onShowInterstitialCompleteCallback) {
    Replace(onShowInterstitialComplete, std::move(onShowInterstitialCompleteCallback), "interstitial");
    // The placement id is sent with the preload call, not with this one.
    CallHost("JSShowFacebookInstantInterstitial");
}

void WebCommunication::ShowFacebookInstantRewardedVideo(ResultCallback onShowVideoAdsCompleteCallback) {
    Replace(onShowVideoAdsComplete, std::move(onShowVideoAdsCompleteCallback), "rewarded video");
    CallHost("JSShowFacebookInstantRewardedVideo", RewardedAdUnitId);
}

void WebCommunication::ShowBannerAds() { CallHost("JSLoadFacebookInstantBannerAds", BannerAdUnitId); }
void WebCommunication::HideBannerAds() { CallHost("JSHideFacebookInstantBannerAds"); }
void WebCommunication::Log(const std::string& str) { CallHost("JSLog", str); }

std::string WebCommunication::InvitePicture() {
    // Built at the first invitation and kept for the run. A missing picture is remembered as well,
    // so the error is logged once.
    static const std::string picture = [] {
        std::optional<std::string> png = Resources::LoadText("web/invite.png");
        if (!png || png->empty()) {
            EngineLog::Error(text::Cat(kPrefix, "The invitation picture web/invite.png is missing; invitations go without one"));
            return std::string();
        }
        // Base64 turns every 3 bytes into 4 characters, so the argument is about a third larger
        // than the PNG.
        return "data:image/png;base64," + Crypto::Base64Encode(Crypto::Bytes(*png));
    }();
    return picture;
}

}  // namespace reef
