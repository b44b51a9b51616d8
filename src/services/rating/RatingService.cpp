/*
 * Opens the configured store page in the system browser when a rating is asked for: Rating starts
 * the RequestReview coroutine, which waits a frame, checks the address and then the browser, and
 * leaves the result in lastOutcome_.
 */
#include "services/rating/RatingService.h"

#include "persistence/Settings.h"
#include "platform/core/Log.h"
#include "platform/system/UrlOpener.h"

namespace reef {

void RatingService::Rating(const std::string& /*appId*/) { StartCoroutine(RequestReview()); }

Routine RatingService::RequestReview() {
    ++requests_;
    // The review "flow": one frame for the manager to answer, as a store would.
    co_await NextFrame();
    std::string url = Settings::Current().Get("rating_url");
    if (url.empty()) {
        lastOutcome_ = "no_address";
        Log::Info("[Rating] No store page is set (rating_url); nothing to open");
        co_return;
    }
    UrlOpener* browser = UrlOpener::Current();
    // Checked before the browser, so an unacceptable address gives "refused" even where there is
    // no browser.
    if (!UrlOpener::IsOpenable(url)) {
        lastOutcome_ = "refused";
        Log::Warning("[Rating] rating_url must be an https address; not opened");
        co_return;
    }
    if (!browser) {
        lastOutcome_ = "no_browser";
        Log::Info("[Rating] No browser on this platform; the store page is not opened");
        co_return;
    }
    lastOutcome_ = browser->Open(url) ? "opened" : "refused";
}

}  // namespace reef
