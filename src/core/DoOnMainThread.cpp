/*
 * Tasks are appended under the lock and taken from the front by Update, so they run in the order
 * they were queued. The queue is static, so work handed in before Initial waits for the component.
 */
#include "core/DoOnMainThread.h"

namespace reef {

void DoOnMainThread::QueueOnMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard guard(lock_);
    tasks.push_back(std::move(task));
}

void DoOnMainThread::Initial() {
    if (Instance()) return;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    engine->CreateObject("DoOnMainThread")->AddComponent<DoOnMainThread>();
}

size_t DoOnMainThread::PendingCount() {
    std::lock_guard guard(lock_);
    return tasks.size();
}

void DoOnMainThread::Update() {
    // A task queued while this runs is run in this same frame.
    while (true) {
        std::function<void()> task;
        {
            std::lock_guard guard(lock_);
            if (tasks.empty()) return;
            task = std::move(tasks.front());
            tasks.pop_front();
        }
        // Called with the lock released, since a task that queues another would otherwise deadlock
        // on the mutex.
        task();
    }
}

}  // namespace reef
