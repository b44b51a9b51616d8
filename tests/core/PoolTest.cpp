/*
 * Checks the object pools: how copies are built, named, handed out, grown and given back, and the
 * smaller helpers beside them. A copy is free while it is inactive; fetching with true activates
 * it, and setting it inactive gives it back, with no other call. For a PoolManager the order is to
 * add the pools, activate and Init, then look them up by name, whereas PoolSimple builds its
 * copies in the constructor. The fixture keeps that order through AddPool, AddMulti and Start.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/pool/AutoDisable.h"
#include "core/pool/PoolManager.h"
#include "core/pool/PoolSimple.h"
#include "core/pool/PoolSimpleComponent.h"

namespace reef {
namespace {

// Counts its Awake calls, which shows whether a copy has been active before it is first fetched.
struct Energy : Component {
    int wakes = 0;

protected:
    void Awake() override { ++wakes; }
};

class PoolTest : public ::testing::Test {
protected:
    // The manager's object starts inactive so that the tests can fill the pools before the
    // component wakes.
    PoolTest() {
        engine.templates().Register("energy", [](GameObject& root) { root.AddComponent<Energy>(); });
        engine.templates().Register("meatA", [](GameObject&) {});
        engine.templates().Register("meatB", [](GameObject&) {});
        managerObject = engine.CreateObject("PoolManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<PoolManager>();
    }

    // The result refers into the manager's vector and may dangle after the next Add call. Tests
    // change it at once, and look pools up by name after Start.
    Pool& AddPool(std::string name, int size, bool grow, std::string templateName) {
        Pool p;
        p.name = std::move(name);
        p.poolSize = size;
        p.willGrow = grow;
        p.objectToPool = ObjectTemplate{std::move(templateName)};
        manager->pools.push_back(std::move(p));
        return manager->pools.back();
    }

    // Weights match templates by index: the first belongs to meatA, the second to meatB. The size
    // counts copies per template, not for the pool as a whole.
    Pool& AddMulti(std::string name, std::vector<int> weights, int size = 2) {
        Pool p;
        p.name = std::move(name);
        p.poolType = PoolType::Multiple;
        p.poolSize = size;
        p.objectsToPoolList = {ObjectTemplate{"meatA"}, ObjectTemplate{"meatB"}};
        p.weightsList = std::move(weights);
        manager->pools.push_back(std::move(p));
        return manager->pools.back();
    }

    // Copies are built from the pools present by now, so every Add call and change to a pool
    // belongs before it.
    void Start() {
        managerObject->SetActive(true);
        manager->Init();
    }

    Engine engine;
    GameObject* managerObject = nullptr;
    PoolManager* manager = nullptr;
};

TEST_F(PoolTest, GrowthAndTheCopyNamingRules) {
    AddPool("energy", 3, true, "energy");
    Start();
    Pool* pool = PoolManager::GetPoolByName("energy");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(pool->pooledObjects[0]->name, "energy(Clone) 0");
    EXPECT_EQ(pool->pooledObjects[2]->name, "energy(Clone) 2");
    EXPECT_EQ(pool->pooledObjects[0]->parent()->name, "[PooledObjects]");
    EXPECT_EQ(pool->pooledObjects[0]->GetComponent<Energy>()->wakes, 1) << "made active, then given back";
    for (GameObject* o : pool->pooledObjects) EXPECT_FALSE(o->activeSelf());

    GameObject* a = pool->GetPooledObject(true);
    GameObject* b = pool->GetPooledObject(true);
    GameObject* c = pool->GetPooledObject(true);
    GameObject* d = pool->GetPooledObject(true);
    EXPECT_EQ(a, pool->pooledObjects[0]);
    EXPECT_EQ(c, pool->pooledObjects[2]);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, "energy(Clone) e4") << "grown copies count first, then name";
    EXPECT_TRUE(d->activeSelf());
    EXPECT_EQ(pool->pooledObjects.size(), 4u);
    EXPECT_EQ(manager->createdObjectsAmount, 4);
    EXPECT_NE(b, d);

    // Clearing the active flag is the whole give-back; the pool finds the copy again by walking
    // its list from the start.
    a->SetActive(false);  // given back
    EXPECT_EQ(pool->GetPooledObject(true), a) << "the earliest free copy first";
}

TEST_F(PoolTest, AnEmptyPoolThatMayNotGrowGivesNothing) {
    AddPool("none", 0, false, "energy");
    Start();
    Pool* pool = PoolManager::GetPoolByName("none");
    // An empty pool is still found by name; null from a fetch and null from a lookup thus mean
    // different things.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetPooledObject(true), nullptr);
    EXPECT_EQ(pool->GetPooledObject({1, 1, 0}, true), nullptr);
    EXPECT_EQ(pool->GetHierarchyPooledObject(true), nullptr);
    EXPECT_EQ(PoolManager::GetPoolByName("missing"), nullptr);
}

TEST_F(PoolTest, FetchingWithoutActivatingLeavesTheCopyFree) {
    AddPool("energy", 2, false, "energy");
    Start();
    Pool* pool = PoolManager::GetPoolByName("energy");
    GameObject* first = pool->GetPooledObject({4, 5, 0}, false);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->position(), (Vector3{4, 5, 0}));
    // Still inactive, the same copy is handed out again: a caller that fetches with false has to
    // activate it before the next fetch to keep it.
    EXPECT_EQ(pool->GetPooledObject(false), first);
}

TEST_F(PoolTest, HierarchyInactiveCopiesAreFreeOnlyForTheHierarchyFetch) {
    GameObject* container = engine.CreateObject("container");
    Pool& p = AddPool("ink", 1, false, "energy");
    // Set before Start, as the copies get their parent when they are built.
    p.objectsContainer = container;
    Start();
    Pool* pool = PoolManager::GetPoolByName("ink");
    GameObject* copy = pool->GetPooledObject(true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), container);
    container->SetActive(false);  // own flag on, but inactive in the hierarchy
    // The plain fetch looks at the copy's own flag, which is still on, and the pool may not grow,
    // so it gives null. The hierarchy fetch looks at the effective state, which the inactive
    // container switches off.
    EXPECT_EQ(pool->GetPooledObject(true), nullptr);
    EXPECT_EQ(pool->GetHierarchyPooledObject({2, 0, 0}, true), copy);
    EXPECT_EQ(copy->localPosition.x, 2);
}

TEST_F(PoolTest, WeightedDrawsAndTheirRangeError) {
    AddMulti("meat", {30, 70});
    AddMulti("thin", {10, 10});
    Start();
    Pool* meat = PoolManager::GetPoolByName("meat");
    Pool* thin = PoolManager::GetPoolByName("thin");
    test::CoreLog log;
    // The bounds are running sums of the weights, and a roll equal to a bound belongs to the lower
    // index: 0 to 30 give 0, 31 to 100 give 1.
    for (int roll : {0, 15, 30}) EXPECT_EQ(meat->PickWeightedIndex(roll), 0) << roll;
    for (int roll : {31, 64, 100}) EXPECT_EQ(meat->PickWeightedIndex(roll), 1) << roll;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Random index: 1"));
    EXPECT_EQ(thin->PickWeightedIndex(20), 1);
    // The weights add up to 20, so 21 matches no range: the pick logs an error and falls back to
    // index 0.
    EXPECT_EQ(thin->PickWeightedIndex(21), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Pool Manager] Random value(21) is out of weights sum range at pool: \"thin\""));

    // Real draws hand out copies of the drawn template and grow that template's list.
    int fromB = 0;
    for (int i = 0; i < 20; ++i) {
        // Nothing is given back in this loop, so the lists must grow from two copies each until
        // they hold the 20 handed out.
        GameObject* o = meat->GetPooledObject(true);
        ASSERT_NE(o, nullptr);
        fromB += o->name.rfind("meatB", 0) == 0;
    }
    // About 14 of 20 are expected at a weight of 70, so the limit leaves wide room for chance.
    EXPECT_GT(fromB, 5);
    EXPECT_GE(meat->multiPooledObjects[0].size() + meat->multiPooledObjects[1].size(), 20u);
}

TEST_F(PoolTest, FetchByName) {
    AddMulti("meat", {50, 50}, 1);
    AddPool("energy", 1, true, "energy");
    Start();
    Pool* meat = PoolManager::GetPoolByName("meat");
    GameObject* b = meat->GetPooledObjectByName("meatB", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name.rfind("meatB(Clone)", 0), 0u);
    EXPECT_EQ(meat->GetPooledObjectByName("meatC", true), nullptr);
    // The one meatB copy is out, so a new one is made; the first 14 characters take in the "e"
    // that marks a grown copy.
    GameObject* grown = meat->GetPooledObjectByName("meatB", true);
    EXPECT_EQ(grown->name.substr(0, 14), "meatB(Clone) e");
    // A single pool ignores the name.
    EXPECT_NE(PoolManager::GetPoolByName("energy")->GetPooledObjectByName("anything", true), nullptr);
}

TEST_F(PoolTest, MissingTemplatesAreLoggedAndLeaveEmptyLists) {
    test::CoreLog log;
    AddPool("ghost", 3, false, "");
    Pool& multi = AddMulti("half", {50, 50});
    multi.objectsToPoolList[0] = ObjectTemplate{};
    Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PoolManager] There's no attached prefab at pool: \"ghost\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[PoolManager] There's not attached prefab at pool: \"half\""));
    Pool* half = PoolManager::GetPoolByName("half");
    // The missing template keeps an empty list as its place. Without it meatB would slide to index
    // 0 and no longer match its weight.
    ASSERT_EQ(half->multiPooledObjects.size(), 2u) << "indexes keep matching the templates";
    EXPECT_TRUE(half->multiPooledObjects[0].empty());
    EXPECT_EQ(half->multiPooledObjects[1].size(), 2u);
    EXPECT_TRUE(PoolManager::GetPoolByName("ghost")->pooledObjects.empty());
}

TEST_F(PoolTest, ReturnEverythingAndClear) {
    AddPool("energy", 3, true, "energy");
    AddMulti("meat", {50, 50}, 1);
    Start();
    Pool* energy = PoolManager::GetPoolByName("energy");
    Pool* meat = PoolManager::GetPoolByName("meat");
    for (int i = 0; i < 3; ++i) energy->GetPooledObject(true);
    meat->GetPooledObjectByName("meatA", true);
    energy->ReturnToPoolEverything();
    meat->ReturnToPoolEverything();
    for (GameObject* o : energy->pooledObjects) EXPECT_FALSE(o->activeSelf());
    EXPECT_FALSE(meat->multiPooledObjects[0][0]->activeSelf()) << "multiple pools give back everything too";

    // Clearing empties the list at once, but the three objects go only when a frame has run; hence
    // the count is compared after it.
    size_t before = engine.objectCount();
    energy->ClearPool();
    EXPECT_TRUE(energy->pooledObjects.empty());
    engine.RunFrames(1);
    EXPECT_EQ(engine.objectCount(), before - 3);
}

TEST_F(PoolTest, ACopyDestroyedElsewhereLeavesItsPool) {
    AddPool("energy", 2, false, "energy");
    Start();
    Pool* pool = PoolManager::GetPoolByName("energy");
    engine.Destroy(pool->pooledObjects[0]);
    engine.RunFrames(1);
    ASSERT_EQ(pool->pooledObjects.size(), 1u);
    // The second copy has moved to index 0 and keeps the name it was built with.
    EXPECT_EQ(pool->pooledObjects[0]->name, "energy(Clone) 1");
}

TEST_F(PoolTest, APersistentManagerKeepsItsCopiesAcrossLoads) {
    engine.scenes().Register("GamePlay", [](Scene&) {});
    engine.DontDestroyOnLoad(managerObject);
    AddPool("energy", 2, true, "energy");
    Start();
    engine.scenes().LoadScene("GamePlay");
    Pool* pool = PoolManager::GetPoolByName("energy");
    ASSERT_EQ(pool->pooledObjects.size(), 2u);
    GameObject* copy = pool->GetPooledObject(true);
    ASSERT_NE(copy, nullptr);
    // The copies live in the persistent scene with their manager, which is why the load leaves
    // them alone.
    EXPECT_EQ(copy->scene(), &engine.scenes().persistentScene());
    EXPECT_NE(PoolManager::ObjectsContainerTransform(), nullptr);
}

TEST(PoolManagerLookup, GetPoolByNameFindsAndInitialisesAManager) {
    Engine engine;
    engine.templates().Register("bot", [](GameObject&) {});
    EXPECT_EQ(PoolManager::GetPoolByName("bot"), nullptr) << "no manager at all";
    GameObject* o = engine.CreateObject("PoolManager");
    o->SetActive(false);
    auto* m = o->AddComponent<PoolManager>();
    Pool p;
    p.name = "bot";
    p.poolSize = 2;
    p.objectToPool = ObjectTemplate{"bot"};
    m->pools.push_back(p);
    o->SetActive(true);
    PoolManager::instance = nullptr;  // as if it had not registered yet
    Pool* pool = PoolManager::GetPoolByName("bot");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 2u);
    // The lookup has found the manager by itself and set instance again.
    EXPECT_EQ(PoolManager::instance, m);
}

TEST(PoolSimpleTest, BuildsCopiesAndGrows) {
    Engine engine;
    engine.templates().Register("dart", [](GameObject& root) { root.AddComponent<Energy>(); });
    GameObject* container = engine.CreateObject("darts");
    PoolSimple pool("darts", ObjectTemplate{"dart"}, 2, true, container);
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_EQ(pool.pooledObjects[0]->name, "dart(Clone)") << "no renaming";
    EXPECT_EQ(pool.pooledObjects[0]->parent(), container);
    EXPECT_EQ(pool.GetPooledObjectIndex(), 0);
    GameObject* a = pool.GetPooledObject({1, 2, 0}, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->position(), (Vector3{1, 2, 0}));
    pool.GetPooledObject(true);
    // Asking for an index does not take the copy: the first call gave 0 and left that copy free,
    // while this one finds both copies out and adds a third at index 2.
    EXPECT_EQ(pool.GetPooledObjectIndex(), 2) << "grew";
    pool.ReturnToPoolEverything();
    for (GameObject* o : pool.pooledObjects) EXPECT_FALSE(o->activeSelf());

    PoolSimple fixed(ObjectTemplate{"dart"}, 1, false);
    fixed.GetPooledObject(true);
    // With no free copy and no right to grow, the index is -1 and the fetches give null.
    EXPECT_EQ(fixed.GetPooledObjectIndex(), -1);
    EXPECT_EQ(fixed.GetPooledObject(true), nullptr);
    EXPECT_EQ(fixed.GetHierarchyPooledObject(true), nullptr);
}

TEST(PoolSimpleTest, ComponentPoolHandsOutComponents) {
    Engine engine;
    engine.templates().Register("dart", [](GameObject& root) { root.AddComponent<Energy>(); });
    PoolSimpleComponent<Energy> pool("darts", ObjectTemplate{"dart"}, 1, true);
    ASSERT_EQ(pool.pooledComponents.size(), 1u);
    Energy* first = pool.GetPooledComponent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, pool.pooledObjects[0]->GetComponent<Energy>());
    // An active copy no longer counts as free, so the next fetch has to add a second one.
    first->gameObject().SetActive(true);
    Energy* second = pool.GetPooledComponent();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.pooledComponents.size(), 2u);
}

TEST(PoolCacheTest, RunningAverageAndItsLogLine) {
    test::CoreLog log;
    PoolCache c("bot", 10);
    EXPECT_EQ(c.updatesCount, 1);
    // The old size is weighted by the updates so far: (20 + 1 * 10) / 2 = 15, and the count goes
    // to 2.
    c.UpdateSize(20);
    EXPECT_EQ(c.poolSize, 15);
    EXPECT_EQ(c.updatesCount, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "## updating cache for bot old value: 10 new val: 20 updates count: 1\n"
                             "## new size: 10 updates count:1"));
    c.UpdateSize(0);
    EXPECT_EQ(c.poolSize, 10);  // (0 + 2 * 15) / 3

    PoolManagerCache cache;
    EXPECT_TRUE(cache.IsEmpty());
    cache.UpdateCache("level1", {c});
    EXPECT_TRUE(cache.ContainsLevel("level1"));
    ASSERT_NE(cache.GetPoolCache("level1"), nullptr);
    EXPECT_EQ(cache.GetPoolCache("level1")->at(0).poolName, "bot");
    EXPECT_EQ(cache.GetPoolCache("level2"), nullptr);
    // Deleting a level that is not cached has no effect.
    cache.DeleteCache("level2");
    cache.DeleteCache("level1");
    EXPECT_TRUE(cache.IsEmpty());
}

TEST(AutoDisableTest, GivesTheCopyBackAfterItsTime) {
    Engine engine;
    GameObject* ink = engine.CreateObject("ink");
    // The wait starts on enabling, so the time is set while the object is still inactive.
    ink->SetActive(false);
    auto* a = ink->AddComponent<AutoDisable>();
    a->TimeDisable = 1.0f;
    ink->SetActive(true);
    engine.RunGameSeconds(0.9);
    EXPECT_TRUE(ink->activeSelf());
    engine.RunGameSeconds(0.2);
    EXPECT_FALSE(ink->activeSelf());

    // Deactivated early and enabled again: the old wait ended, a new one starts.
    ink->SetActive(true);
    engine.RunGameSeconds(0.5);
    ink->SetActive(false);
    ink->SetActive(true);
    // This is 0.8 seconds into the new wait but 1.3 of active time in total: had the old wait gone
    // on, it would have ended at 1.0 and disabled the object by now.
    engine.RunGameSeconds(0.8);
    EXPECT_TRUE(ink->activeSelf());
    engine.RunGameSeconds(0.3);
    EXPECT_FALSE(ink->activeSelf());
}

}  // namespace
}  // namespace reef
