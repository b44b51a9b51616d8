/*
 * Drives the frame loop and the life cycle of components and objects. Activation puts a component
 * into per-phase lists and stores its index in a slot on the component; the loop walks those lists
 * by index. Callbacks may enable, disable or destroy during a walk, so removal only nulls an
 * entry, and the gaps close at the end of the frame. Destroy requests wait in queues, and trees
 * destroyed while callbacks may still be running go to a graveyard that is emptied after the last
 * phase.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace reef {

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

Engine::Engine(EngineOptions options)
    : random_(options.seed),
      routines_(std::make_unique<RoutineScheduler>()),
      scenes_(std::make_unique<SceneManager>(*this)) {
    // RunFrames and RunGameSeconds divide by this rate, so zero or a negative option falls back to
    // 60.
    clock_.targetFrameRate = options.targetFrameRate > 0 ? options.targetFrameRate : 60;
    // The engine that was current is remembered, and the destructor puts it back.
    previous_ = g_current;
    g_current = this;
    Random::Shared().Seed(options.seed);
    updateList_.reserve(1024);
    lateList_.reserve(256);
    fixedList_.reserve(256);
    startList_.reserve(256);
}

// Scenes go first, while systems, routines and extensions still exist, because destroying a tree
// calls components and notifies the systems.
Engine::~Engine() {
    DestroyScene(scenes_->activeScene());
    DestroyScene(scenes_->persistentScene());
    routines_->StopEverything();
    graveyard_.clear();
    systems_.clear();
    systemOrders_.clear();
    while (!extensions_.empty()) extensions_.pop_back();  // the newest first
    if (g_current == this) g_current = previous_;
}

// Needs a living engine; TryCurrent returns null when there is none.
Engine& Engine::Current() { return *g_current; }
Engine* Engine::TryCurrent() { return g_current; }

void Engine::AddSystem(EngineSystem* system, int order) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    // upper_bound puts a system behind those of equal order: with orders 0, 0, 10, a new 0 goes to
    // index 2.
    auto at = std::upper_bound(systemOrders_.begin(), systemOrders_.end(), order);
    size_t index = static_cast<size_t>(at - systemOrders_.begin());
    systemOrders_.insert(at, order);
    systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(index), system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    // The index comes from `it`, so the parallel entry must go before systems_.erase invalidates
    // it.
    systemOrders_.erase(systemOrders_.begin() + (it - systems_.begin()));
    systems_.erase(it);
}

// ---- frame loop ---------------------------------------------------------------------

void Engine::Frame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    inFrame_ = true;
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    c.realtimeSinceStartup += realDeltaSeconds;
    c.unscaledTime += realDeltaSeconds;
    // The cap affects game time only. With a maximum of 0.1, a 2 second hitch at scale 1 advances
    // time by 0.1 and unscaledTime by 2.
    float capped = std::min(static_cast<float>(realDeltaSeconds), c.maximumDeltaTime);
    c.deltaTime = capped * c.timeScale;
    c.time += c.deltaTime;

    ProcessDestroys();  // destroys asked for between frames
    RunStarts();

    // Fixed steps run on game time; a hitch runs at most a few of them.
    fixedAccumulator_ += c.deltaTime;
    int steps = 0;
    // Leftover time carries over: with a 0.02 step, 0.05 of game time runs two steps and keeps
    // about 0.01.
    while (c.fixedDeltaTime > 0 && fixedAccumulator_ >= c.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        RunPhase(fixedList_, Component::kFixedPhase, &Component::fixedSlot_);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        fixedAccumulator_ -= c.fixedDeltaTime;
        ++steps;
        // Components activated during this step get Start before the next step or Update.
        RunStarts();
    }
    // At the limit the remaining time is dropped, so a slow frame does not burden the following
    // ones with catch-up steps.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

    RunPhase(updateList_, Component::kUpdatePhase, &Component::updateSlot_);
    routines_->ResumeFramePhase(c.frameCount, c.time, c.realtimeSinceStartup);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnUpdate();
    RunPhase(lateList_, Component::kLatePhase, &Component::lateSlot_);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender();
    routines_->ResumeEndOfFramePhase(c.frameCount);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();

    // The order matters: destroys null list entries, compaction then closes the gaps, and memory
    // is freed once the phases have finished.
    ProcessDestroys();
    CompactLists();
    FreeGraveyard();
    inFrame_ = false;
    scenes_->ProcessPendingLoads(c.frameCount);
}

void Engine::RunFrames(int frames) {
    double dt = 1.0 / clock_.targetFrameRate;
    for (int i = 0; i < frames; ++i) Frame(dt);
}

void Engine::RunGameSeconds(double seconds, int maxFrames) {
    double end = clock_.time + seconds;
    double dt = 1.0 / clock_.targetFrameRate;
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    for (int i = 0; i < maxFrames && clock_.time < end - 1e-9; ++i) {
        Frame(dt);
        if (clock_.timeScale <= 0) {
            // Stopped time never reaches the end; one frame shows the stop.
            Log::Warning("RunGameSeconds: game time is stopped (time scale 0)");
            return;
        }
    }
}

void Engine::RunStarts() {
    // Start may activate more components, which append to this list; re-reading the size and
    // indexing lets them start in the same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* c = startList_[i];
        if (!c) continue;
        // The slot is released before Start runs, so a component that disables itself there does
        // not touch this list again.
        c->startSlot_ = -1;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    startList_.clear();
}

void Engine::RunPhase(std::vector<Component*>& list, uint8_t phaseBit, int32_t Component::*slot) {
    const size_t n = list.size();  // components enabled during the phase join next frame
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Null entries were removed since the last compaction. A component activated after the
        // last RunStarts waits here until it has had its Start.
        if (!c || !c->started_) continue;
        switch (phaseBit) {
            case Component::kUpdatePhase: c->Update(); break;
            case Component::kLatePhase: c->LateUpdate(); break;
            default: c->FixedUpdate(); break;
        }
        // The base version of the phase has set the bit, so the component leaves the list. The
        // entry is compared again because the call may have disabled the component and already
        // nulled it.
        if ((c->unusedPhases_ & phaseBit) && list[i] == c) {
            list[i] = nullptr;
            c->*slot = -1;
            listsDirty_ = true;
        }
    }
}

void Engine::CompactLists() {
    if (!listsDirty_) return;
    // Entries move down in order and their slots follow: A, null, B becomes A, B, and B's slot
    // changes from 2 to 1. This must not run while a phase walks the list.
    auto compact = [](std::vector<Component*>& list, int32_t Component::*slot) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->*slot = static_cast<int32_t>(w);
            ++w;
        }
        list.resize(w);
    };
    compact(updateList_, &Component::updateSlot_);
    compact(lateList_, &Component::lateSlot_);
    compact(fixedList_, &Component::fixedSlot_);
    listsDirty_ = false;
}

// ---- component life cycle -----------------------------------------------------------

void Engine::ActivateComponent(Component& c) {
    if (c.live_ || c.destroyPending_) return;
    // Set before OnEnable, so that disabling from inside that call goes through
    // DeactivateComponent and is noticed below.
    c.live_ = true;
    c.OnEnable();
    if (!c.live_) return;  // OnEnable turned it off again
    auto add = [&](std::vector<Component*>& list, int32_t Component::*slot, uint8_t bit) {
        // Phases found unused are not joined again. A slot already taken means that OnEnable
        // switched the component off and on, and the inner activation added it.
        if ((c.unusedPhases_ & bit) || c.*slot >= 0) return;
        c.*slot = static_cast<int32_t>(list.size());
        list.push_back(&c);
    };
    add(updateList_, &Component::updateSlot_, Component::kUpdatePhase);
    add(lateList_, &Component::lateSlot_, Component::kLatePhase);
    add(fixedList_, &Component::fixedSlot_, Component::kFixedPhase);
    // Start is queued only until it has run once; enabling again later does not repeat it.
    if (!c.started_ && c.startSlot_ < 0) {
        c.startSlot_ = static_cast<int32_t>(startList_.size());
        startList_.push_back(&c);
    }
}

// Nulling through the stored slot needs no search and shifts no entries, so a running phase keeps
// its place.
void Engine::RemoveFromLists(Component& c) {
    auto remove = [&](std::vector<Component*>& list, int32_t Component::*slot) {
        if (c.*slot >= 0) {
            list[static_cast<size_t>(c.*slot)] = nullptr;
            c.*slot = -1;
            listsDirty_ = true;
        }
    };
    remove(updateList_, &Component::updateSlot_);
    remove(lateList_, &Component::lateSlot_);
    remove(fixedList_, &Component::fixedSlot_);
    if (c.startSlot_ >= 0) {
        startList_[static_cast<size_t>(c.startSlot_)] = nullptr;
        c.startSlot_ = -1;
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    // Cleared before OnDisable, so a nested deactivation returns at once and OnDisable is not
    // delivered twice.
    c.live_ = false;
    RemoveFromLists(c);
    routines_->StopAll(&c);
    c.OnDisable();
}

// ---- objects ------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name) { return scenes_->activeScene().CreateObject(std::move(name)); }

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent, bool active) {
    const TemplateRegistry::Factory* factory = templates_.Find(templateName);
    if (!factory) {
        Log::Error("No template named '" + templateName + "'");
        return nullptr;
    }
    std::string copyName = templateName + "(Clone)";
    GameObject* root = parent ? parent->CreateChild(std::move(copyName)) : CreateObject(std::move(copyName));
    // Built inactive, so every component is in place before the first Awake.
    root->activeSelf_ = false;
    // The flags are written directly; SetActive below then activates the finished object if
    // `active` is set.
    root->activeInHierarchy_ = false;
    (*factory)(*root);
    root->SetActive(active);
    return root;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) return;
    // The flag makes repeated requests harmless, so an object enters the queue once.
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    component->destroyPending_ = true;
    componentDestroyQueue_.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // An object already queued by Destroy is accepted too; DestroyTreeNow takes it out of the
    // queue.
    object->destroyPending_ = true;
    DestroyTreeNow(*object);
}

void Engine::DestroyTreeNow(GameObject& object) {
    // Queued destroys inside this tree die with it.
    std::erase_if(destroyQueue_, [&](GameObject* o) { return o != &object && o->IsChildOf(&object); });
    std::erase_if(destroyQueue_, [&](GameObject* o) { return o == &object; });
    // The queues hold plain pointers, which would dangle once the tree is freed.
    std::erase_if(componentDestroyQueue_, [&](Component* c) {
        return &c->gameObject() == &object || c->gameObject().IsChildOf(&object);
    });

    // Raises activationDepth_ to 1 for an outermost call. A value above 1 below therefore means
    // that another life-cycle call is still on the stack.
    CallbackScope scope(*this);
    object.RefreshHierarchyActivation(false);  // OnDisable across the tree
    object.ForEachInTree([this](GameObject& o) {
        o.destroyPending_ = true;
        // The size is read again on each pass because OnDestroy may change the component list.
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            RemoveFromLists(*c);
            routines_->StopAll(c);
            if (c->awoken_) {
                // Cleared before the call, so OnDestroy runs at most once, and only for components
                // that were awake.
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
        for (EngineSystem* s : systems_) s->OnObjectDestroyed(o);
    });
    std::unique_ptr<GameObject> owned;
    object.DetachFromParent(owned);
    // A destroy asked from inside the tree's own callbacks must not free the caller.
    if (owned && (inFrame_ || activationDepth_ > 1)) graveyard_.push_back(std::move(owned));
    // Otherwise `owned` frees the tree here.
}

void Engine::FreeGraveyard() {
    // The batch is moved out before it is freed, so a destructor that adds to the graveyard does
    // not alter the vector being cleared; the loop then takes the additions.
    while (!graveyard_.empty()) {
        auto dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
    }
}

void Engine::ProcessDestroys() {
    // OnDisable and OnDestroy may request more destroys. These land in the emptied queues and are
    // handled by another round.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            DeactivateComponent(*c);
            RemoveFromLists(*c);
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            // This frees the component, so its list slots must be cleared before this point.
            std::erase_if(o.components_, [c](auto& p) { return p.get() == c; });
            o.BumpTreeVersion();
        }

        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Only the top of each doomed tree is destroyed; its descendants go with it.
        std::vector<GameObject*> tops;
        // All tops are picked before the first is destroyed, since the walk up the parents needs
        // them alive. If A and its child B are both queued, only A is kept.
        for (GameObject* o : objects) {
            bool covered = false;
            for (GameObject* p = o->parent(); p; p = p->parent())
                if (p->destroyPending_) { covered = true; break; }
            if (!covered) tops.push_back(o);
        }
        for (GameObject* o : tops) DestroyTreeNow(*o);
    }
}

void Engine::DestroyScene(Scene& scene) {
    // The count is read again each time, so roots created by OnDestroy callbacks are destroyed as
    // well.
    while (scene.rootCount() > 0) {
        GameObject* root = scene.GetRoot(scene.rootCount() - 1);
        root->destroyPending_ = true;
        DestroyTreeNow(*root);
    }
}

// Given a child, this moves its whole tree, because ownership lies with the root.
void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    if (!root->scene_ || root->scene_->isPersistent()) return;
    auto owned = root->scene_->ReleaseRoot(root);
    if (!owned) return;
    Scene& target = scenes_->persistentScene();
    target.AdoptRoot(std::move(owned));
    // Every object keeps its own scene pointer, so the descendants must be updated along with the
    // root.
    root->ForEachInTree([&target](GameObject& o) { o.scene_ = &target; });
}

GameObject* Engine::FindObjectByName(std::string_view name, bool includeInactive) {
    GameObject* found = nullptr;
    // The persistent scene is searched before the active one. The walk does not stop at a match;
    // later objects are just ignored.
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == name && !o.IsDestroyed() && (includeInactive || o.activeInHierarchy())) found = &o;
    });
    return found;
}

}  // namespace reef
