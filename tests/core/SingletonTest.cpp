/*
 * Pins down how the singleton bases differ when no instance exists, when a second one appears and
 * when a scene is loaded. The game bases create an object on demand, the framework base only
 * registers a component somebody else added and removes later copies, and the plain one needs no
 * engine at all. GlobalData does a similar job by object name through a static cache. This state
 * belongs to the class and not to the engine, while most tests build their own Engine, so they
 * also depend on entries being dropped when objects or engines go away.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/FrameworkSingleton.h"
#include "core/GlobalData.h"
#include "core/SingletonMono.h"

namespace reef {
namespace {

class ScoreKeeper : public SingletonMono<ScoreKeeper> {
public:
    int score = 0;
};

class Keeper : public SingletonMonoDontDestroy<Keeper> {};

class Hardware : public framework::SingletonMono<Hardware> {
public:
    // Counts wake-ups, so a test can tell that the registered component was woken exactly once.
    int awakes = 0;

protected:
    void OnSingletonAwake() override { ++awakes; }
};

struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST(GameSingleton, CreatesANamedObjectWhenNoneIsInTheScene) {
    Engine engine;
    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());
    // With false the call only reports what is known and creates nothing; Instance() on the next
    // line is what makes the object.
    EXPECT_EQ(ScoreKeeper::GetInstance(false), nullptr);
    ScoreKeeper* k = ScoreKeeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject().name, "[@ScoreKeeper]");
    EXPECT_EQ(ScoreKeeper::instance(), k);
    EXPECT_TRUE(ScoreKeeper::IsInstanceValid());
    // Still one object after several calls, so later lookups reuse the first instance.
    EXPECT_EQ(engine.objectCount(), 1u);
    EXPECT_NE(k->gameObject().scene(), &engine.scenes().persistentScene()) << "not persistent by itself";
}

TEST(GameSingleton, FindsOneAlreadyInTheSceneAndForgetsItWhenDestroyed) {
    Engine engine;
    GameObject* o = engine.CreateObject("Scores");
    ScoreKeeper* placed = o->AddComponent<ScoreKeeper>();
    EXPECT_EQ(ScoreKeeper::Instance(), placed);
    EXPECT_EQ(engine.objectCount(), 1u);
    // DestroyImmediate takes effect without a frame being run, so the static pointer has to be
    // cleared during this very call.
    engine.DestroyImmediate(o);
    EXPECT_FALSE(ScoreKeeper::IsInstanceValid());
}

TEST(GameSingleton, GetInstanceAutoNewSearchesAgain) {
    Engine engine;
    ScoreKeeper* first = ScoreKeeper::Instance();
    first->gameObject().SetActive(false);  // no longer found by a search
    // The first instance is still alive, merely inactive. Passing true makes the call search again
    // instead of returning it, and as the search finds nothing, a second object is made and
    // becomes the remembered one.
    ScoreKeeper* second = ScoreKeeper::GetInstance(true);
    EXPECT_NE(first, second);
    EXPECT_EQ(ScoreKeeper::GetInstance(false), second);
}

TEST(GameSingleton, DontDestroyVariantSurvivesLoads) {
    Engine engine;
    engine.scenes().Register("Main", [](Scene&) {});
    Keeper* k = Keeper::Instance();
    EXPECT_EQ(k->gameObject().name, "[@Keeper]");
    engine.scenes().LoadScene("Main");
    // Instance() would make a new Keeper if the old one had gone with the load, so comparing the
    // pointers is what proves survival.
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(k->gameObject().scene(), &engine.scenes().persistentScene());
}

TEST(FrameworkSingleton, YieldsNothingWhenNoneExists) {
    Engine engine;
    EXPECT_EQ(Hardware::Instance(), nullptr);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(FrameworkSingleton, RegistersPersistsAndDestroysDuplicates) {
    Engine engine;
    // This copy is added while the scene is being built, unlike HWdup below, which is added to a
    // running scene. Both ways in must end with the first instance still registered.
    engine.scenes().Register("Main", [](Scene& s) { s.CreateObject("HW2")->AddComponent<Hardware>(); });
    GameObject* o = engine.CreateObject("HW");
    Hardware* h = o->AddComponent<Hardware>();
    EXPECT_EQ(Hardware::Instance(), h);
    EXPECT_EQ(h->awakes, 1);
    EXPECT_EQ(o->scene(), &engine.scenes().persistentScene());

    // A second one made later destroys its own object.
    GameObject* dup = engine.CreateObject("HWdup");
    dup->AddComponent<Hardware>();
    EXPECT_TRUE(dup->IsDestroyed());
    // The duplicate counts as destroyed at once, but a frame is run before counting so that any
    // removal left for the end of the frame is done.
    engine.RunFrames(1);
    std::vector<Hardware*> all;
    engine.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);

    // A scene that brings its own copy: only the registered one is left.
    engine.scenes().LoadScene("Main");
    engine.RunFrames(1);
    all.clear();
    engine.FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], h);
}

TEST(FrameworkSingleton, CopiesNestedInsideOtherCopiesAreCleanedUpAfterALoad) {
    Engine engine;
    // Copies that slipped in inactive wake only after the load; the load cleans
    // them up, including one nested under another.
    engine.scenes().Register("Main", [](Scene& s) {
        GameObject* outer = s.CreateObject("outer");
        // Deactivated before the component is added, so the copy does not wake on the spot and
        // remove itself as an active duplicate would.
        outer->SetActive(false);
        outer->AddComponent<Hardware>();
        // Destroying outer takes inner with it, so the cleanup must cope with a copy that may
        // already be gone when its turn comes.
        outer->CreateChild("inner")->AddComponent<Hardware>();
    });
    Hardware* h = engine.CreateObject("HW")->AddComponent<Hardware>();
    engine.scenes().LoadScene("Main");
    std::vector<Hardware*> all;
    engine.FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], h);
    EXPECT_EQ(engine.FindObjectByName("outer", true), nullptr);
}

TEST(FrameworkSingleton, AChildInstanceIsNotMadePersistent) {
    Engine engine;
    GameObject* parent = engine.CreateObject("ui");
    Hardware* h = parent->CreateChild("hw")->AddComponent<Hardware>();
    EXPECT_EQ(Hardware::Instance(), h);
    // Only the hw child carries the singleton. Making it persistent would mean moving or detaching
    // part of the ui tree, so the parent is expected to stay in its own scene.
    EXPECT_NE(parent->scene(), &engine.scenes().persistentScene());
}

TEST(PlainSingleton, MadeOnceOnFirstUse) {
    // The value is written through one call and read through another, which works only if both
    // return the same object. It stays at 5 for the rest of the process.
    Counter::Instance().value = 5;
    EXPECT_EQ(Counter::Instance().value, 5);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}

TEST(GlobalDataTest, TheStartSceneLoadedAgainNeverDuplicatesServices) {
    Engine engine;
    int built = 0;
    engine.scenes().Register("Initial", [&built](Scene& s) {
        // Counts builder runs, so the final check of 2 shows that the second load really built its
        // objects and that the single Services is not due to a skipped load.
        ++built;
        GameObject* services = s.CreateObject("Services");
        services->AddComponent<GlobalData>();
        // On the second load the builder still uses this pointer after GlobalData was added, so a
        // duplicate must stay a usable object until the builder returns.
        services->CreateChild("Audio");
        s.CreateObject("LoadingScreen");
    });
    engine.scenes().Register("Main", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().LoadScene("Initial");
    GameObject* services = engine.FindObjectByName("Services");
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(GlobalData::cache.at("Services"), services);

    engine.scenes().LoadScene("Main");
    EXPECT_EQ(engine.FindObjectByName("Services"), services) << "survives the load";
    EXPECT_EQ(engine.FindObjectByName("LoadingScreen"), nullptr);

    engine.scenes().LoadScene("Initial");
    engine.RunFrames(1);
    EXPECT_EQ(built, 2);
    int count = 0;
    // Counts by walking over the objects, since a lookup by name returns one match and would not
    // reveal a second.
    engine.ForEachObject([&count](GameObject& o) { count += o.name == "Services"; });
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GlobalData::cache.at("Services"), services);
    EXPECT_NE(engine.FindObjectByName("LoadingScreen"), nullptr);
}

TEST(GlobalDataTest, ForgetsObjectsThatAreDestroyed) {
    {
        // The inner block ends the engine's life before the last check; the cache is static and
        // outlives it.
        Engine engine;
        engine.CreateObject("Solo")->AddComponent<GlobalData>();
        EXPECT_EQ(GlobalData::cache.count("Solo"), 1u);
    }
    EXPECT_EQ(GlobalData::cache.count("Solo"), 0u) << "no dangling entry once the engine is gone";
}

}  // namespace
}  // namespace reef
