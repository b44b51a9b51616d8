// A scene: a named set of root objects. Scenes are built by registered builders and
// loaded by name through the SceneManager; objects made persistent live in a scene of
// their own that no load replaces.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reef {

class GameObject;
class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, bool persistent);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isPersistent() const { return persistent_; }
    size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // A new active root object of this scene.
    GameObject* CreateObject(std::string name);

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void AdoptRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);

    Engine& engine_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// The progress of an asynchronous scene load; done on a later frame than the request.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using LoadedCallback = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Loads a scene by name. Outside a frame it happens at once; inside a frame it
    // happens at the end of that frame, after the frame's deferred destroys.
    bool LoadScene(const std::string& name);
    // Starts loading; the returned record reports done at the end of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    const std::string& activeSceneName() const;

    int AddSceneLoaded(LoadedCallback callback);
    void RemoveSceneLoaded(int id);
    // Called with the active scene just before a load destroys it, while all of its
    // objects are still alive (a game sends pooled parts home here).
    int AddSceneUnloading(LoadedCallback callback);
    void RemoveSceneUnloading(int id);

    // Engine hook: performs loads that are due at the end of this frame.
    void ProcessPendingLoads(int64_t frame);

private:
    friend class Engine;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int64_t dueFrame;
    };
    void DoLoad(const std::string& name);

    Engine& engine_;
    std::vector<std::pair<std::string, Builder>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, LoadedCallback>> loaded_;
    std::vector<std::pair<int, LoadedCallback>> unloading_;
    int nextCallbackId_ = 1;
};

}  // namespace reef
