/*
 * Drives one engine through 2500 frames of random edits to its object trees and checks that
 * activation stays consistent throughout. A frame collects the live objects, applies up to three
 * random operations, refills a thinned-out world, then runs the engine once. During that run the
 * components also switch off, destroy and extend their own objects. Edits and components draw from
 * the same seeded generator, so an extra draw anywhere changes everything after it. Every fiftieth
 * frame both scenes are walked from their roots.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "platform/tween/Tweens.h"

namespace reef {
namespace {

// A busy component: routines, tweens, and now and then it reshapes the scene itself.
class Busy : public Component {
public:
    int updates = 0;

protected:
    // OnEnable runs again after each reactivation while Start runs once, so a component that was
    // switched off begins a routine again.
    void OnEnable() override { StartCoroutine(Wander()); }
    void Update() override {
        ++updates;
        Random& r = gameObject().engine().random();
        if (r.Chance(0.002f)) gameObject().SetActive(false);
        if (r.Chance(0.001f)) gameObject().engine().Destroy(&gameObject());
    }

private:
    Routine Wander() {
        Random& r = gameObject().engine().random();
        while (true) {
            co_await Seconds(r.RangeFloat(0.05f, 0.5f));
            if (r.Chance(0.3f)) Tweens::LocalMove(&gameObject(), {r.RangeFloat(-1, 1), r.RangeFloat(-1, 1)}, 0.2f);
            if (r.Chance(0.02f)) gameObject().CreateChild("sprout")->AddComponent<Busy>();
        }
    }
};

// Activity flows downwards: under an inactive parent every descendant is expected inactive, even
// one whose own activeSelf is true.
void CheckTree(GameObject& o, bool parentActive) {
    bool expected = parentActive && o.activeSelf();
    ASSERT_EQ(o.activeInHierarchy(), expected) << o.name;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.GetComponentAt(i);
        ASSERT_EQ(c->isActiveAndEnabled(), expected && c->enabled()) << o.name;
    }
    for (size_t i = 0; i < o.childCount(); ++i) CheckTree(*o.GetChild(i), expected);
}

TEST(EngineStress, RandomSceneSurgeryKeepsActivationConsistent) {
    Engine engine(EngineOptions{3, 60});
    Random& rnd = engine.random();
    engine.templates().Register("school", [](GameObject& root) {
        root.AddComponent<Busy>();
        root.CreateChild("a")->AddComponent<Busy>();
        root.CreateChild("b");
    });
    engine.scenes().Register("Arena", [](Scene& s) { s.CreateObject("rock")->AddComponent<Busy>(); });
    engine.scenes().LoadScene("Arena");

    auto collect = [&] {
        std::vector<GameObject*> all;
        engine.ForEachObject([&](GameObject& o) {
            if (!o.IsDestroyed()) all.push_back(&o);
        });
        return all;
    };
    for (int frame = 0; frame < 2500; ++frame) {
        std::vector<GameObject*> all = collect();
        auto pick = [&]() -> GameObject* {
            // The upper bound is exclusive: 60 objects give indices 0 to 59.
            return all.empty() ? nullptr : all[static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(all.size())))];
        };
        int ops = rnd.RangeInt(0, 4);
        for (int k = 0; k < ops && !all.empty(); ++k) {
            GameObject* o = pick();
            // An earlier operation of this frame may have doomed the object, which stays in the
            // list until the next collect.
            if (o->IsDestroyed()) continue;
            switch (rnd.RangeInt(0, 9)) {
                case 0: engine.Instantiate("school", rnd.Chance(0.5f) ? o : nullptr, rnd.Chance(0.8f)); break;
                case 1: o->SetActive(!o->activeSelf()); break;
                // pick() can return o itself or one of its descendants, so SetParent also meets
                // requests that would form a loop.
                case 2: o->SetParent(rnd.Chance(0.3f) ? nullptr : pick(), rnd.Chance(0.5f)); break;
                case 3: engine.Destroy(o); break;
                case 4:
                    // This frees objects at once, so the list must be rebuilt before the next
                    // pick.
                    engine.DestroyImmediate(o);
                    all = collect();
                    break;
                case 5: engine.DontDestroyOnLoad(o); break;
                case 6:
                    if (Component* c = o->componentCount() ? o->GetComponentAt(0) : nullptr) c->SetEnabled(!c->enabled());
                    break;
                case 7: o->AddComponent<Busy>(); break;
                default:
                    // Only the value 8 gets here, so about one operation in 180 (9 times 20) loads
                    // a scene.
                    if (rnd.Chance(0.05f)) {
                        if (rnd.Chance(0.5f)) engine.scenes().LoadScene("Arena");
                        else engine.scenes().LoadSceneAsync("Arena");
                        all = collect();
                    }
                    break;
            }
        }
        // Each school adds three objects, so 59 grow to 62.
        while (all.size() < 60) {
            engine.Instantiate("school");
            all = collect();
        }
        engine.RunFrames(1);
        if (frame % 50 == 0) {
            for (Scene* s : {&engine.scenes().persistentScene(), &engine.scenes().activeScene()})
                for (size_t i = 0; i < s->rootCount(); ++i) {
                    CheckTree(*s->GetRoot(i), true);
                    // A failed ASSERT leaves only the CheckTree call it is in, so the test has to
                    // stop itself here.
                    if (HasFatalFailure()) return;
                }
        }
    }
    EXPECT_GT(engine.objectCount(), 0u);
}

}  // namespace
}  // namespace reef
