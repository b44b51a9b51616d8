/*
 * Answers each offer through OnClose from a coroutine one frame later, so the caller is never
 * called back inside ShowTry itself.
 */
#include "match/standins/StandInTryOffer.h"

namespace reef {

void StandInTryOffer::ShowTry(const std::string& fishId, TryOfferCallbacks callbacks) {
    lastOffered_ = fishId;
    ++offersShown_;
    shown_ = true;
    callbacks_ = std::move(callbacks);
    StartCoroutine(ICloseNextFrame());
}

Routine StandInTryOffer::ICloseNextFrame() {
    co_await NextFrame();
    shown_ = false;
    if (callbacks_.OnClose) callbacks_.OnClose();
}

}  // namespace reef
