// The engine core: owns the clock, the scenes, the templates, the routine scheduler and
// the registered systems (physics, tweens, rendering, UI), and runs the frame loop.
//
// One frame:  starts -> fixed steps (components, then systems) -> Update ->
//             routines -> systems' update (tweens) -> LateUpdate -> systems' late update
//             -> render -> end-of-frame routines -> deferred destroys -> scene loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

namespace reef {

// A frame-loop participant that is not a component: physics, tweens, renderer, UI.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

// Per-engine state that a higher engine module hangs on the engine (the tween runner is
// one): made on first use as T(Engine&), destroyed with the engine before its scenes'
// memory, and unknown to the core.
class EngineExtension {
public:
    virtual ~EngineExtension() = default;
};

struct EngineOptions {
    uint64_t seed = 1;
    int targetFrameRate = 60;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently made one that is still alive).
    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame of `realDeltaSeconds` of real time; game time advances by that
    // times the time scale.
    void Frame(double realDeltaSeconds);
    // Headless driving: n frames of 1 / targetFrameRate seconds each.
    void RunFrames(int frames);
    // Headless driving until `seconds` of game time have passed (or maxFrames, or a
    // frame with game time stopped).
    void RunGameSeconds(double seconds, int maxFrames = 1 << 24);
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return templates_; }
    RoutineScheduler& routines() { return *routines_; }
    // The engine's extension of type T, made on first use.
    template <typename T> T& Extension();

    // Systems run in ascending `order`, and in the order they were added within one
    // order (the tween runner goes first, then physics, audio, rendering and UI).
    void AddSystem(EngineSystem* system, int order = 0);
    void RemoveSystem(EngineSystem* system);

    // Objects.
    GameObject* CreateObject(std::string name);  // a root of the active scene
    // Spawns a copy of a named template; nullptr (and a log line) when unknown.
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr, bool active = true);
    // Destroys at the end of this frame (asked between frames: at the start of the next).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Destroys now: OnDisable / OnDestroy run at once and the object leaves its scene.
    // Asked from inside a frame or a life-cycle call, its memory is freed once that
    // call has returned (at the end of the frame), so the caller may be in the tree.
    void DestroyImmediate(GameObject* object);
    // Moves a root object to the persistent scene, so scene loads keep it.
    void DontDestroyOnLoad(GameObject* object);

    template <typename T> T* FindObjectOfType(bool includeInactive = false);
    template <typename T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    GameObject* FindObjectByName(std::string_view name, bool includeInactive = false);
    template <typename F> void ForEachObject(F&& f);

    // Counts for tests and benchmarks.
    size_t objectCount() const { return objectCount_; }
    size_t updateListSize() const { return updateList_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    // Marks a stretch of life-cycle calls (see DestroyImmediate).
    struct CallbackScope {
        explicit CallbackScope(Engine& e) : engine(e) { ++engine.activationDepth_; }
        ~CallbackScope() { --engine.activationDepth_; }
        Engine& engine;
    };

    uint64_t NextObjectId() { ++objectCount_; return ++lastObjectId_; }
    void OnObjectFreed() { --objectCount_; }

    // Component life-cycle plumbing.
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RemoveFromLists(Component& c);
    void RunStarts();
    void RunPhase(std::vector<Component*>& list, uint8_t phaseBit, int32_t Component::*slot);
    void CompactLists();
public:
    // Runs the destroys that are due now (the frame loop calls this; tests may too).
    void ProcessDestroys();

private:
    void DestroyTreeNow(GameObject& object);
    void FreeGraveyard();
    void DestroyScene(Scene& scene);

    Clock clock_;
    Random random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    TemplateRegistry templates_;
    std::vector<EngineSystem*> systems_;
    std::vector<int> systemOrders_;  // parallel to systems_
    std::vector<std::pair<const void*, std::unique_ptr<EngineExtension>>> extensions_;

    template <typename T> static const void* ExtensionKey() {
        static const char key = 0;
        return &key;
    }

    std::vector<Component*> updateList_, lateList_, fixedList_, startList_;
    bool listsDirty_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;  // destroyed, freed when safe
    int activationDepth_ = 0;  // inside Awake / OnEnable / OnDisable calls
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    uint64_t lastObjectId_ = 0;
    size_t objectCount_ = 0;
    Engine* previous_ = nullptr;
};

template <typename F>
void Engine::ForEachObject(F&& f) {
    for (Scene* s : {&scenes_->persistentScene(), &scenes_->activeScene()})
        for (size_t i = 0; i < s->rootCount(); ++i) s->GetRoot(i)->ForEachInTree(f);
}

template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (found || o.IsDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}

template <typename T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        o.GetComponents(out);
    });
}

template <typename T> T& Engine::Extension() {
    const void* key = ExtensionKey<T>();
    for (auto& [k, extension] : extensions_)
        if (k == key) return static_cast<T&>(*extension);
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    extensions_.emplace_back(key, std::move(made));
    return ref;
}

}  // namespace reef
