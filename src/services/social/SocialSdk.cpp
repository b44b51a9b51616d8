/*
 * Marks the SDK initialized at once but queues the callback for the main thread; an empty callback
 * is skipped.
 */
#include "services/social/SocialSdk.h"

#include "core/DoOnMainThread.h"
#include "platform/core/Log.h"

namespace reef {

void SocialSdk::Init(std::function<void()> onInitComplete) {
    Log::Info("Social SDK: no social network on this platform");
    initialized_ = true;
    if (onInitComplete) DoOnMainThread::QueueOnMainThread(std::move(onInitComplete));
}

}  // namespace reef
