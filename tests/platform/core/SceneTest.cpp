/*
 * Checks when a scene switch takes effect and what survives it. Scenes are registered by name with
 * a builder that fills them on loading. LoadScene switches at once between frames but only at the
 * frame's end when called inside one, while LoadSceneAsync returns an operation that completes in
 * a later frame. Objects given to DontDestroyOnLoad live in a persistent scene and outlast the
 * switch, which is how the tests keep a component they can still read afterwards.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace reef {
namespace {

using Journal = std::vector<std::string>;

// The two scenes share no object names, so FindObjectByName is enough to tell which of them is
// loaded.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        engine.scenes().Register("A", [](Scene& s) { s.CreateObject("a-root"); });
        engine.scenes().Register("B", [](Scene& s) { s.CreateObject("b-root")->CreateChild("b-child"); });
    }
    Engine engine;
};

TEST_F(SceneTest, LoadOutsideAFrameHappensAtOnce) {
    ASSERT_TRUE(engine.scenes().LoadScene("A"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    EXPECT_NE(engine.FindObjectByName("a-root"), nullptr);
    engine.scenes().LoadScene("B");
    EXPECT_EQ(engine.FindObjectByName("a-root"), nullptr) << "the old scene's objects are gone";
    EXPECT_NE(engine.FindObjectByName("b-root"), nullptr);
}

// Loads a scene from its Update.
class Loader : public Component {
public:
    std::string scene;
    bool loadedInsideFrame = false;

protected:
    void Update() override {
        if (scene.empty()) return;
        gameObject().engine().scenes().LoadScene(scene);
        // Must be read before the name is cleared below; it tells whether the switch was already
        // visible to the code that asked for it.
        loadedInsideFrame = gameObject().engine().scenes().activeSceneName() == scene;
        // An empty name makes later updates do nothing, so the load is asked for once.
        scene.clear();
    }
};

TEST_F(SceneTest, LoadInsideAFrameHappensAtItsEnd) {
    engine.scenes().LoadScene("A");
    GameObject* keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    auto* loader = keeper->AddComponent<Loader>();
    loader->scene = "B";
    engine.RunFrames(1);
    EXPECT_FALSE(loader->loadedInsideFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
    EXPECT_EQ(engine.FindObjectByName("keeper"), keeper) << "persistent objects survive loads";
    EXPECT_EQ(keeper->scene(), &engine.scenes().persistentScene());
}

TEST_F(SceneTest, AsyncLoadReportsDoneOnALaterFrame) {
    engine.scenes().LoadScene("A");
    int loadedCalls = 0;
    std::string loadedName;
    // Added after A was loaded, so the count covers B alone.
    int id = engine.scenes().AddSceneLoaded([&](Scene& s) {
        ++loadedCalls;
        loadedName = s.name();
    });
    // Asked inside a frame: not done at the end of that frame, done at the end of the next.
    struct AsyncLoader : Component {
        std::shared_ptr<AsyncOperation> op;
        void Update() override {
            // The kept operation doubles as a guard: once it is set, later updates ask for no
            // further load.
            if (!op) op = gameObject().engine().scenes().LoadSceneAsync("B");
        }
    };
    GameObject* keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    auto* loader = keeper->AddComponent<AsyncLoader>();
    engine.RunFrames(1);
    ASSERT_TRUE(loader->op);
    auto op = loader->op;
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    engine.RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "B");
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_EQ(loadedName, "B");

    engine.scenes().RemoveSceneLoaded(id);
    // Shows that the removed listener stays silent, and also makes A active again so that the next
    // load has something to replace.
    engine.scenes().LoadScene("A");
    EXPECT_EQ(loadedCalls, 1);

    // Asked between frames: not at once, but by the end of the next frame.
    auto between = engine.scenes().LoadSceneAsync("B");
    EXPECT_FALSE(between->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    engine.RunFrames(1);
    EXPECT_TRUE(between->isDone);
}

TEST_F(SceneTest, UnloadingListenersSeeTheOldSceneWholeBeforeItGoes) {
    engine.scenes().LoadScene("B");
    GameObject* keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    std::vector<std::string> seen;
    int id = engine.scenes().AddSceneUnloading([&](Scene& s) {
        seen.push_back(s.name());
        // Everything is still alive: a child can be carried out of the scene.
        GameObject* child = engine.FindObjectByName("b-child");
        // A failed ASSERT returns from this lambda only, not from the test, and it needs the
        // enclosing function to return void.
        ASSERT_NE(child, nullptr);
        child->SetParent(keeper);
    });
    // Only b-child was moved under the keeper, so b-root goes with its scene.
    engine.scenes().LoadScene("A");
    EXPECT_EQ(seen, (std::vector<std::string>{"B"}));
    EXPECT_NE(engine.FindObjectByName("b-child"), nullptr) << "rescued into the persistent scene";
    EXPECT_EQ(engine.FindObjectByName("b-root"), nullptr);
    engine.scenes().RemoveSceneUnloading(id);
    engine.scenes().LoadScene("B");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    test::LogCapture log;
    engine.scenes().LoadScene("A");
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    auto op = engine.scenes().LoadSceneAsync("Nowhere");
    // The operation exists and counts as done even though nothing was loaded, so a caller waiting
    // on isDone does not wait forever. Done therefore does not mean that the scene switched.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeSceneName(), "A");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it is not registered"));
}

TEST_F(SceneTest, LoadingRunsOnDestroyOfTheOldScene) {
    Journal j;
    engine.scenes().Register("C", [&j](Scene& s) { s.CreateObject("c")->AddComponent<test::Recorder>(&j, "c"); });
    engine.scenes().LoadScene("C");
    engine.RunFrames(1);
    // Drops the entries from building the scene and running a frame, leaving only those of the
    // unload. The journal is local while the engine belongs to the fixture, so the Recorder must
    // be gone before the test returns; loading A sees to that.
    j.clear();
    engine.scenes().LoadScene("A");
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnDestroy"}));
}

}  // namespace
}  // namespace reef
