// The host page's functions where there is no page (a desktop, a test, the headless
// game with --web-flow): the user record text and the string cache go to the platform
// store under "JSLibWriteUserData" and "JSLibWriteStringCache" (written and flushed at
// once); the player's name is "FbInst Editor"; the yes/no questions answer no; a
// shortcut is "created" at once; an invitation, an interstitial and a rewarded video
// fail at once, so no caller waits for an answer that never comes. Answers go through
// the answer handler, exactly as a page's would.
#pragma once

#include "platform/system/HostPage.h"

namespace reef {

class LocalHostPage final : public HostPage {
public:
    static constexpr const char* kUserDataKey = "JSLibWriteUserData";
    static constexpr const char* kStringCacheKey = "JSLibWriteStringCache";
    static constexpr const char* kPlayerName = "FbInst Editor";

    // QA: answer yes to the shortcut and invitation questions (setting web_local_extras),
    // and to "is this a phone" (web_local_mobile).
    bool offerExtras = false;
    bool mobile = false;

    std::string Call(std::string_view function, std::string_view argument = {}) override;
    void SetAnswerHandler(AnswerHandler handler) override { handler_ = std::move(handler); }

private:
    void Answer(std::string_view method, std::string_view text = {});
    AnswerHandler handler_;
};

}  // namespace reef
