// Object tags count their changes, so whoever sorts objects by tag knows when to look
// again; reads behave as a string's do, and a tag can change only by assignment.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace reef {
namespace {

TEST(ObjectTagTest, CountsANewValueAndNothingElse) {
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    struct Step {
        const char* what;
        void (*change)(GameObject&, GameObject&);
        bool counts;
    };
    const Step steps[] = {
        {"from a literal", [](GameObject& x, GameObject&) { x.tag = "Collectable"; }, true},
        {"the same literal again", [](GameObject& x, GameObject&) { x.tag = "Collectable"; }, false},
        {"from a string", [](GameObject& x, GameObject&) { x.tag = std::string("Fish"); }, true},
        {"from a string view", [](GameObject& x, GameObject&) { x.tag = std::string_view("FishBody"); }, true},
        {"copied from another", [](GameObject& x, GameObject& y) { y.tag = "Player", x.tag = y.tag; }, true},
        {"copied again", [](GameObject& x, GameObject& y) { x.tag = y.tag; }, false},
        {"to one of the same length", [](GameObject& x, GameObject&) { x.tag = "FishHead"; }, true},
        {"read only", [](GameObject& x, GameObject&) { (void)(x.tag == "FishHead"); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // b's own change in the copy step is counted before the copy is.
        const uint64_t before = ObjectTag::Changes();
        const std::string bBefore = b->tag;
        s.change(*a, *b);
        const uint64_t extra = b->tag != bBefore ? 1 : 0;
        EXPECT_EQ(ObjectTag::Changes() - before - extra, s.counts ? 1u : 0u);
    }
    EXPECT_EQ(a->tag, "FishHead");
    const std::string& asString = a->tag;
    EXPECT_EQ(asString.size(), 8u);
    EXPECT_EQ(std::string_view(a->tag).substr(0, 4), "Fish");
}

// The in-place editors are gone: a tag changes only in ways that are counted.
template <typename T> concept EditableInPlace = requires(T t) { t.clear(); } || requires(T t) { t += "x"; } ||
                                               requires(T t) { t.append("x"); } || requires(T t) { t[0] = 'x'; } ||
                                               requires(T t) { t.push_back('x'); } || requires(T t) { *t.begin() = 'x'; };
static_assert(!EditableInPlace<ObjectTag>);
static_assert(EditableInPlace<std::string>, "the check itself finds a string's editors");

}  // namespace
}  // namespace reef
