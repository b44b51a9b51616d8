// Invoking a UiEvent: every listener present when the call starts runs once, in the
// order of adding, whatever the listeners do to the event (or its owner) meanwhile;
// with few listeners and with more than fit in the call's own room alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace reef {
namespace {

struct Owner {
    UiEvent<int> changed;
};

enum class Act { Nothing, RemoveSelf, RemoveNext, AddOne, DestroyOwner };

struct Case {
    const char* what;
    int listeners;
    int actor;  // which listener acts
    Act act;
};

TEST(UiEventTest, EveryListenerPresentAtTheStartRunsOnceInOrder) {
    const std::vector<Case> cases = {
        {"few, nothing happens", 3, 0, Act::Nothing},
        {"many, nothing happens", 20, 0, Act::Nothing},
        {"few, one removes itself", 3, 0, Act::RemoveSelf},
        {"many, one removes itself", 20, 4, Act::RemoveSelf},
        {"few, one removes the next", 4, 1, Act::RemoveNext},
        {"many, one removes the next", 20, 10, Act::RemoveNext},
        {"few, one adds a listener", 2, 0, Act::AddOne},
        {"one short of full, one adds", 7, 6, Act::AddOne},
        {"few, one destroys the owner", 5, 1, Act::DestroyOwner},
        {"many, one destroys the owner", 12, 3, Act::DestroyOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto owner = std::make_unique<Owner>();
        std::vector<int> calls;
        std::vector<int> ids;
        for (int i = 0; i < c.listeners; ++i) {
            ids.push_back(owner->changed.AddListener([&, i](int value) {
                calls.push_back(i * 1000 + value);
                if (i != c.actor) return;
                switch (c.act) {
                    case Act::Nothing: break;
                    case Act::RemoveSelf: owner->changed.RemoveListener(ids[static_cast<size_t>(i)]); break;
                    case Act::RemoveNext: owner->changed.RemoveListener(ids[static_cast<size_t>(i + 1)]); break;
                    case Act::AddOne: owner->changed.AddListener([&](int v) { calls.push_back(-v); }); break;
                    case Act::DestroyOwner: owner.reset(); break;
                }
            }));
        }
        owner->changed.Invoke(7);
        std::vector<int> expected;
        for (int i = 0; i < c.listeners; ++i) expected.push_back(i * 1000 + 7);
        EXPECT_EQ(calls, expected) << "the listeners present at the start, each once";
        if (!owner) continue;
        // The next call sees the change.
        calls.clear();
        owner->changed.Invoke(8);
        size_t want = static_cast<size_t>(c.listeners);
        if (c.act == Act::RemoveSelf || c.act == Act::RemoveNext) --want;
        if (c.act == Act::AddOne) ++want;  // the one added last time (this call's addition waits)
        EXPECT_EQ(calls.size(), want);
    }
}

}  // namespace
}  // namespace reef
