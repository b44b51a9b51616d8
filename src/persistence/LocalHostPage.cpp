/*
 * Stands in for a web host page by matching the function name in Call and answering from local
 * state. Questions are answered by the returned text, while requests that a page would answer
 * later go through Answer to the handler, which runs before Call returns. A caller therefore has
 * to set the handler first and be ready for the answer when it asks; without a handler the answer
 * is dropped.
 */
#include "persistence/LocalHostPage.h"

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

namespace {

// The two texts stay in the platform store and are flushed at once: they are the
// whole of the player's data in this flow.
void WriteText(const char* key, std::string_view text) {
    PreferenceStore* store = PreferenceStore::Current();
    if (!store) {
        // Logs the key and the byte count only, so the player's record does not end up in the log.
        Log::Error(text::Cat("[WebLocal] No preference store; ", key, " (", text.size(), " bytes) is not kept"));
        return;
    }
    store->SetString(key, std::string(text));
    if (!store->Save()) Log::Error(text::Cat("[WebLocal] ", key, " could not be flushed to disk; it stays pending"));
}

std::string ReadText(const char* key) {
    PreferenceStore* store = PreferenceStore::Current();
    // A missing store reads as empty text, the same as a key that was never written.
    return store ? store->GetString(key, "") : std::string();
}

const char* YesNo(bool yes) { return yes ? "true" : "false"; }

}  // namespace

void LocalHostPage::Answer(std::string_view method, std::string_view text) {
    if (handler_) handler_(method, text);
}

std::string LocalHostPage::Call(std::string_view function, std::string_view argument) {
    // These need no answer here; they are listed so that they do not reach the warning at the end.
    if (function == "JSInit" || function == "JSSubcribeBot" || function == "JSPreloadFacebookInstantInterstitialAds" ||
        function == "JSLoadFacebookInstantBannerAds" || function == "JSHideFacebookInstantBannerAds")
        return {};
    if (function == "JSLibRequestDataFromFacebook") {
        // Read both first: the handler may write while it takes the first answer.
        std::string cache = ReadText(kStringCacheKey);
        std::string user = ReadText(kUserDataKey);
        // The string cache is answered before the user record, and both answers are sent even when
        // the texts are empty.
        Answer("OnStringCacheResponse", cache);
        Answer("OnUserDataResponse", user);
        return {};
    }
    if (function == "JSLibWriteUserData") {
        WriteText(kUserDataKey, argument);
        return {};
    }
    if (function == "JSLibWriteStringCache") {
        WriteText(kStringCacheKey, argument);
        return {};
    }
    if (function == "JSLibFacebookName") return kPlayerName;
    // One flag governs both questions, so the shortcut and the invitation are offered together or
    // not at all.
    if (function == "JSCanCreateShortcut" || function == "JSCanInviteFriend") return YesNo(offerExtras);
    if (function == "JSIsMobile") return YesNo(mobile);
    if (function == "JSCreateShortcut") {
        Answer("OnShortcutCreated");
        return {};
    }
    if (function == "JSFacebookInstantInviteFriend") {
        Answer("OnFacebookInstantInviteFriendFail");
        return {};
    }
    if (function == "JSShowFacebookInstantInterstitial") {
        Answer("OnFacebookInstantInterstitialAdsFail");
        return {};
    }
    if (function == "JSShowFacebookInstantRewardedVideo") {
        Answer("OnFacebookInstantRewardVideoFail");
        return {};
    }
    if (function == "JSClearData") {
        if (PreferenceStore* store = PreferenceStore::Current()) {
            // Empties the whole platform store, other preferences included, not just the two texts
            // written above, and flushes at once.
            store->DeleteAll();
            store->Save();
        }
        return {};
    }
    if (function == "JSLog") {
        Log::Info(argument);
        return {};
    }
    // The name is cut to 64 characters to keep the log line short whatever the caller passes.
    Log::Warning(text::Cat("[WebLocal] No local version of ", function.substr(0, 64)));
    return {};
}

}  // namespace reef
