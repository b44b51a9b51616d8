/*
 * Checks how work handed over from other threads reaches the thread that runs the engine's frames.
 * QueueOnMainThread only stores a task; running a frame carries stored tasks out, provided Initial
 * has made the component that does so. Every test queues work, runs frames and then looks at what
 * ran and when or where.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/DoOnMainThread.h"

namespace reef {
namespace {

TEST(DoOnMainThreadTest, TasksFromEightThreadsAllRunOnTheMainThread) {
    Engine engine;
    DoOnMainThread::Initial();
    ASSERT_NE(DoOnMainThread::Instance(), nullptr);
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 8, kTasks = 500;
    int ran = 0;  // touched by the main thread only
    std::atomic<int> offMain{0};
    std::vector<int> perThread(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, as the loop variable moves on while the thread
        // runs.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i)
                DoOnMainThread::QueueOnMainThread([&, t] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    ++ran;
                    ++perThread[static_cast<size_t>(t)];
                });
        });
    }
    // Frames run while the threads are still queuing.
    for (int frame = 0; ran < kThreads * kTasks && frame < 1000000; ++frame) engine.RunFrames(1);
    for (auto& th : threads) th.join();
    // After the joins nothing more can be queued, so one frame takes whatever is left should the
    // loop have stopped at its frame cap.
    engine.RunFrames(1);
    EXPECT_EQ(ran, kThreads * kTasks);
    EXPECT_EQ(offMain.load(), 0);
    for (int n : perThread) EXPECT_EQ(n, kTasks);
    EXPECT_EQ(DoOnMainThread::PendingCount(), 0u);
}

TEST(DoOnMainThreadTest, ATaskQueuedByATaskRunsInTheSameFrame) {
    Engine engine;
    DoOnMainThread::Initial();
    std::vector<int64_t> frames;
    DoOnMainThread::QueueOnMainThread([&] {
        frames.push_back(engine.clock().frameCount);
        // Equal frame counts show that the drain also picks up tasks added while it runs.
        DoOnMainThread::QueueOnMainThread([&] { frames.push_back(engine.clock().frameCount); });
    });
    engine.RunFrames(1);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST(DoOnMainThreadTest, InitialMakesOnePersistentQueueAndTasksWaitForIt) {
    bool ran = false;
    // The task is kept with no engine alive, and waits through a frame that has no component to
    // run it.
    DoOnMainThread::QueueOnMainThread([&] { ran = true; });  // before any engine or instance
    Engine engine;
    engine.RunFrames(1);
    EXPECT_FALSE(ran);
    DoOnMainThread::Initial();
    DoOnMainThread::Initial();
    std::vector<DoOnMainThread*> all;
    engine.FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->gameObject().scene(), &engine.scenes().persistentScene());
    engine.RunFrames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace reef
