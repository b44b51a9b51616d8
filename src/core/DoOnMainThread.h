// Runs on the main thread the work handed in from other threads (SDK callbacks).
// QueueOnMainThread may be called from any thread; the queue is the game's only
// locked structure, and tasks always run outside the lock, in this component's update.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "core/FrameworkSingleton.h"

namespace reef {

class DoOnMainThread : public framework::SingletonMono<DoOnMainThread> {
public:
    static void QueueOnMainThread(std::function<void()> task);
    // Makes sure the queue's object exists, so tasks start running from the next frame.
    static void Initial();
    static size_t PendingCount();

protected:
    void Update() override;

private:
    static inline std::mutex lock_;
    static inline std::deque<std::function<void()>> tasks;
};

}  // namespace reef
