/*
 * Drives the tween system with thousands of random operations and checks the totals at the end.
 * Each frame makes objects, tweens and sequences, or kills, completes and destroys some of them,
 * then runs the engine for one frame. Two lists feed the choices: objects holds only those not yet
 * destroyed, while handles deliberately keeps stale entries. After the last frame everything is
 * killed, and no tween may be left active.
 */
#include <gtest/gtest.h>

#include "platform/core/EngineTestSupport.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace reef {
namespace {

// Random making, nesting, killing, completing and object destroying for many frames:
// nothing may touch a dead object or a released record (run under a sanitizer in CI
// builds that have one), and the bookkeeping must add up at the end.
TEST(TweenStress, RandomOperationsKeepTheBookkeepingSound) {
    Engine engine(EngineOptions{7, 60});
    Random& rnd = engine.random();
    std::vector<GameObject*> objects;
    std::vector<TweenRef> handles;
    int callbacks = 0;
    // Returns null while there are no objects, which is why callers test the result. The upper
    // bound of RangeInt is exclusive, so size() is a valid limit here.
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(objects.size())))];
    };
    auto makeTween = [&](GameObject* o) -> Tween {
        // Durations can come out at or near zero, which covers tweens that finish in their first
        // frame.
        float d = rnd.RangeFloat(0, 0.5f);
        switch (rnd.RangeInt(0, 5)) {
            case 0: return Tweens::Move(o, {rnd.RangeFloat(-5, 5), 0, 0}, d);
            // A loop count of -1 never ends by itself; such tweens go away only by being killed,
            // completed or losing their object.
            case 1: return Tweens::Scale(o, rnd.RangeFloat(0.5f, 2), d).SetLoops(rnd.RangeInt(-1, 4), LoopType::Yoyo);
            case 2: return Tweens::RotateZ(o, rnd.RangeFloat(0, 360), d).SetDelay(rnd.RangeFloat(0, 0.2f));
            // The delayed call ignores the object, so it outlives the object's destruction.
            case 3: return Tweens::DelayedCall(d, [&callbacks] { ++callbacks; });
            default: {
                GameObject* target = o;
                return Tweens::LocalMoveY(target, 1, d).OnComplete([&callbacks] { ++callbacks; });
            }
        }
    };
    for (int frame = 0; frame < 3000; ++frame) {
        int ops = rnd.RangeInt(0, 6);
        for (int k = 0; k < ops; ++k) {
            switch (rnd.RangeInt(0, 8)) {
                case 0:
                    objects.push_back(engine.CreateObject("o"));
                    break;
                case 1:
                case 2:
                    if (GameObject* o = pick()) handles.push_back(makeTween(o));
                    break;
                case 3:
                    if (GameObject* o = pick()) {
                        // The parts may themselves loop or be delayed, and the third may belong to
                        // a different object that dies before the sequence reaches it.
                        Sequence s = Tweens::NewSequence();
                        s.Append(makeTween(o)).Join(makeTween(o)).AppendCallback([&callbacks] { ++callbacks; });
                        if (GameObject* other = pick()) s.Append(makeTween(other));
                        s.SetLoops(rnd.RangeInt(1, 3), rnd.Chance(0.5f) ? LoopType::Yoyo : LoopType::Restart);
                        handles.push_back(s);
                    }
                    break;
                case 4:
                    if (!handles.empty()) {
                        auto i = static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(handles.size())));
                        // The handle stays in the list after the kill, so later picks also call
                        // Kill and Complete on dead tweens.
                        handles[i].Kill(rnd.Chance(0.5f));
                    }
                    break;
                case 5:
                    if (!objects.empty()) {
                        auto i = static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(objects.size())));
                        // Covers both ways of destroying an object while tweens may still target
                        // it.
                        if (rnd.Chance(0.5f)) engine.Destroy(objects[i]);
                        else engine.DestroyImmediate(objects[i]);
                        // Removed at once, so pick never hands out a destroyed object.
                        objects.erase(objects.begin() + static_cast<long>(i));
                    }
                    break;
                case 6:
                    if (GameObject* o = pick()) Tweens::Kill(o, rnd.Chance(0.5f));
                    break;
                default:
                    if (!handles.empty()) handles[static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(handles.size())))].Complete();
                    break;
            }
        }
        // About one frame in a hundred runs with game time stopped.
        engine.clock().timeScale = rnd.Chance(0.01f) ? 0.0f : 1.0f;
        engine.RunFrames(1);
        // Bounds the list by dropping the oldest handles; this does not stop their tweens.
        if (handles.size() > 500) handles.erase(handles.begin(), handles.begin() + 250);
    }
    engine.clock().timeScale = 1;
    // Killing with completion also has to end the tweens that loop forever.
    Tweens::KillAll(true);
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
    for (const TweenRef& h : handles) EXPECT_FALSE(h.IsActive());
    EXPECT_GT(callbacks, 0);
    // Records are reused: far fewer than were ever made.
    EXPECT_LT(TweenManager::Of(engine).pooledCount(), 2000u);
}

}  // namespace
}  // namespace reef
