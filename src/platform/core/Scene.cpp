/*
 * Owns root objects per scene and swaps the active scene by name. The manager holds one active
 * scene, which each load replaces, and one persistent scene. A load request either runs DoLoad
 * directly or joins a queue that ProcessPendingLoads drains by frame number, and both routes end
 * in DoLoad. There the unloading listeners, the teardown, the new scene, its builder and the
 * loaded listeners follow in that order.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

Scene::Scene(Engine& engine, std::string name, bool persistent)
    : engine_(engine), name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(engine_, std::move(name)));
    // The raw pointer outlives the move below, because only the owning pointer moves into roots_,
    // not the object.
    GameObject* o = obj.get();
    o->scene_ = this;
    roots_.push_back(std::move(obj));
    o->activeInHierarchy_ = true;
    return o;
}

// A negative or past-the-end index appends. With three roots, index 1 inserts before the second
// and index 3 goes last.
void Scene::AdoptRoot(std::unique_ptr<GameObject> object, int index) {
    object->parent_ = nullptr;
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(object));
    else roots_.insert(roots_.begin() + index, std::move(object));
}

// Ownership passes to the caller, so dropping the result destroys the object. Null means it was
// not a root of this scene.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [object](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

// ---- SceneManager -----------------------------------------------------------------

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", false)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    // Replacing in place keeps one entry per name, so a lookup by name has a single answer.
    for (auto& [n, b] : builders_)
        if (n == name) { b = std::move(builder); return; }
    builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

const std::string& SceneManager::activeSceneName() const { return active_->name(); }

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    if (engine_.inFrame()) pending_.push_back({name, nullptr, engine_.clock().frameCount});
    else DoLoad(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        // Reported as done so that a caller polling isDone does not wait forever; isDone therefore
        // does not prove that the scene was loaded.
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    op->progress = 0.1f;
    // Requested in frame 10, the load is due in 11, so the pass for frame 10 skips it.
    pending_.push_back({name, op, engine_.clock().frameCount + 1});
    return op;
}

void SceneManager::ProcessPendingLoads(int64_t frame) {
    // Loads may queue further loads; handle the ones that are due, in order.
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueFrame > frame) { ++i; continue; }
        // The entry is taken out before DoLoad runs, since a builder or listener may queue another
        // load and reallocate pending_. The index stays put because erasing shifts the next entry
        // into its place.
        Pending p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        DoLoad(p.name);
        if (p.op) {
            p.op->progress = 1;
            p.op->isDone = true;
        }
    }
}

void SceneManager::DoLoad(const std::string& name) {
    Builder* builder = nullptr;
    for (auto& [n, b] : builders_)
        if (n == name) builder = &b;
    if (!builder) return;
    if (!unloading_.empty()) {
        // Iterating over a copy lets a listener add or remove listeners; such changes count from
        // the next load.
        auto callbacks = unloading_;
        for (auto& [id, cb] : callbacks) cb(*active_);
    }
    engine_.DestroyScene(*active_);
    // The new scene becomes active before it is built, so a builder that asks for the active scene
    // gets the one it is filling.
    active_ = std::make_unique<Scene>(engine_, name, false);
    Builder build = *builder;  // the builder may register scenes
    build(*active_);
    auto callbacks = loaded_;
    for (auto& [id, cb] : callbacks) cb(*active_);
}

int SceneManager::AddSceneLoaded(LoadedCallback callback) {
    // Both listener lists draw on this counter, so an id must go back to the remove method
    // matching its add.
    int id = nextCallbackId_++;
    loaded_.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    std::erase_if(loaded_, [id](auto& p) { return p.first == id; });
}

int SceneManager::AddSceneUnloading(LoadedCallback callback) {
    int id = nextCallbackId_++;
    unloading_.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneUnloading(int id) {
    std::erase_if(unloading_, [id](auto& p) { return p.first == id; });
}

}  // namespace reef
