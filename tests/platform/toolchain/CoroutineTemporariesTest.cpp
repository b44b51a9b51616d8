// Guards the compiler choice: some compilers (GCC 12) destroy the temporaries of a
// co_await expression twice, which silently corrupts whatever the routines capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace reef {
namespace {

struct Holder : Component {
    std::shared_ptr<int> token = std::make_shared<int>(7);
    long seenAfterWait = 0;
    std::string text;

    Routine Child(std::function<void()> callback, std::string label) {
        co_await NextFrame();
        text = label;
        callback();
    }

    Routine Parent() {
        co_await Until([t = token] { return *t == 7; });  // lambda temporary holding a shared_ptr
        co_await Child([t = token] { (void)t; }, std::string(64, 'x'));  // routine with non-trivial arguments
        seenAfterWait = token.use_count();
    }
};

TEST(CoroutineTemporaries, AreDestroyedExactlyOnce) {
    Engine engine;
    auto* h = engine.CreateObject("holder")->AddComponent<Holder>();
    h->StartCoroutine(h->Parent());
    engine.RunFrames(3);
    EXPECT_EQ(h->seenAfterWait, 1) << "a temporary in a co_await expression was destroyed twice";
    EXPECT_EQ(h->text, std::string(64, 'x'));
    EXPECT_EQ(h->token.use_count(), 1);
}

}  // namespace
}  // namespace reef
