/*
 * Drives three pools through 4000 random steps and checks after frames that their lists stay
 * sound. Each step picks one pool and one kind of action: fetching, giving back or destroying a
 * copy, or now and then returning everything, clearing the pool or loading a scene. Copies the
 * test has activated are kept in inUse, which must drop a pointer as soon as its object is
 * destroyed. The choices come from the engine's own random generator.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/pool/PoolManager.h"
#include "platform/core/Log.h"

namespace reef {
namespace {

// Random fetching, giving back, destroying copies and containers, clearing and
// scene loads: the pools never hold a dead copy and a copy is never in two lists.
TEST(PoolStress, PoolsNeverHoldDeadCopies) {
    Engine engine(EngineOptions{11, 60});
    Random& rnd = engine.random();
    engine.templates().Register("a", [](GameObject& root) { root.CreateChild("part"); });
    engine.templates().Register("b", [](GameObject&) {});
    engine.scenes().Register("GamePlay", [](Scene& s) { s.CreateObject("arena"); });
    GameObject* m = engine.CreateObject("PoolManager");
    // Inactive while it is being filled, so that the component does not wake before its pools are
    // in place.
    m->SetActive(false);
    engine.DontDestroyOnLoad(m);
    auto* manager = m->AddComponent<PoolManager>();
    Pool single;
    single.name = "single";
    single.poolSize = 5;
    single.objectToPool = ObjectTemplate{"a"};
    Pool multi;
    multi.name = "multi";
    multi.poolType = PoolType::Multiple;
    multi.poolSize = 3;
    multi.objectsToPoolList = {ObjectTemplate{"a"}, ObjectTemplate{"b"}};
    multi.weightsList = {40, 60};
    Pool fixed = single;
    fixed.name = "fixed";
    fixed.willGrow = false;
    manager->pools = {single, multi, fixed};
    m->SetActive(true);
    manager->Init();
    const char* names[] = {"single", "multi", "fixed"};

    std::vector<GameObject*> inUse;
    for (int step = 0; step < 4000; ++step) {
        Pool* pool = PoolManager::GetPoolByName(names[rnd.RangeInt(0, 3)]);
        ASSERT_NE(pool, nullptr);
        // The upper bound is excluded, as the index into three names also needs: fetches take 4 in
        // 10 steps, give-backs 2, the other four cases 1 each. Cases 7, 8 and 9 draw once more,
        // which leaves about 20 full returns, 8 clears and 4 scene loads in the whole run.
        switch (rnd.RangeInt(0, 10)) {
            case 0: case 1: case 2: case 3: {
                // The copy handed is the earliest free one of its list, as a plain walk
                // finds it (or a new one, when the pool grew).
                std::set<GameObject*> earliest;
                size_t copies = pool->pooledObjects.size();
                // Adds at most one candidate per list. A multiple pool draws its list by weight,
                // so the first free copy of either template is a right answer.
                auto firstFree = [&](const std::vector<GameObject*>& list) {
                    for (GameObject* o : list)
                        if (!o->activeSelf()) return earliest.insert(o), void();
                };
                firstFree(pool->pooledObjects);
                for (const auto& list : pool->multiPooledObjects) {
                    firstFree(list);
                    copies += list.size();
                }
                const bool activate = !rnd.Chance(0.1f);  // else looked at, left free
                GameObject* o = pool->GetPooledObject(activate);
                size_t copiesAfter = pool->pooledObjects.size();
                for (const auto& list : pool->multiPooledObjects) copiesAfter += list.size();
                // An unchanged total means the pool did not grow, so the copy must be one of the
                // candidates. A null result is allowed, as the fixed pool may have nothing free.
                if (o && copiesAfter == copies) ASSERT_TRUE(earliest.count(o)) << "step " << step << ": not the earliest free copy";
                if (o && activate) inUse.push_back(o);
                break;
            }
            case 4: case 5:
                if (!inUse.empty()) {
                    auto i = static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(inUse.size())));
                    inUse[i]->SetActive(false);
                    inUse.erase(inUse.begin() + static_cast<long>(i));
                }
                break;
            case 6:
                if (!inUse.empty()) {
                    auto i = static_cast<size_t>(rnd.RangeInt(0, static_cast<int>(inUse.size())));
                    engine.Destroy(inUse[i]);
                    inUse.erase(inUse.begin() + static_cast<long>(i));
                }
                break;
            case 7:
                if (rnd.Chance(0.05f)) {
                    pool->ReturnToPoolEverything();
                    // inUse mixes the three pools, so copies of the other two are forgotten as
                    // well; they merely stay active.
                    inUse.clear();
                }
                break;
            case 8:
                if (rnd.Chance(0.02f)) {
                    pool->ClearPool();
                    inUse.clear();
                }
                break;
            default:
                if (rnd.Chance(0.01f)) {
                    engine.scenes().LoadScene("GamePlay");
                    inUse.clear();  // kept alive by the persistent container, but start afresh
                    for (const char* n : names) PoolManager::GetPoolByName(n)->ReturnToPoolEverything();
                }
                break;
        }
        if (step % 7 == 0) engine.RunFrames(1);
        // Invariants: every listed copy is a live, undoomed object listed once.
        std::set<GameObject*> seen;
        for (const char* n : names) {
            Pool* p = PoolManager::GetPoolByName(n);
            auto check = [&](GameObject* o) {
                // One set serves the three pools, so a copy listed twice or in two pools fails
                // here.
                ASSERT_TRUE(seen.insert(o).second);
                ASSERT_EQ(o->IsDestroyed(), false) << "a doomed copy left in a pool past its frame is only ok until the frame ends";
            };
            // Checked only right after a frame, when pending destructions are done; in between, a
            // doomed copy may still be listed.
            if (step % 7 == 0) {
                for (GameObject* o : p->pooledObjects) check(o);
                for (auto& list : p->multiPooledObjects)
                    for (GameObject* o : list) check(o);
            }
        }
    }
    EXPECT_NE(PoolManager::ObjectsContainerTransform(), nullptr);
}

}  // namespace
}  // namespace reef
