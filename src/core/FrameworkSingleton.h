// The application framework's singleton base (used by the main-thread queue, the
// hardware info and the screen manager). Unlike the game's base it never creates an
// instance: the accessor only searches the scenes. An instance registers itself when
// created and, if its object has no parent, makes the object persistent; a second
// instance destroys its own object, and after every scene load every other instance of
// the type is destroyed at once.
#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace reef::framework {

template <typename T>
class SingletonMono : public Component {
public:
    static T* Instance() {
        if (singleton) return singleton;
        Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        return engine->FindObjectOfType<T>();
    }
    static T* instance() { return Instance(); }
    static bool IsInstanceValid() { return singleton != nullptr; }

protected:
    void Awake() override {
        Engine& engine = gameObject().engine();
        if (!singleton || singleton == static_cast<Component*>(this)) {
            singleton = static_cast<T*>(this);
            if (!gameObject().parent()) engine.DontDestroyOnLoad(&gameObject());
        } else {
            engine.DestroyImmediate(&gameObject());
            return;
        }
        sceneLoadedId_ = engine.scenes().AddSceneLoaded([](Scene&) { DestroyOthers(); });
        OnSingletonAwake();
    }
    // What a derived class would do in Awake; runs only for the registered instance.
    virtual void OnSingletonAwake() {}

    ~SingletonMono() override {
        // The object is still there while its components go: use its own engine.
        if (sceneLoadedId_ != 0) gameObject().engine().scenes().RemoveSceneLoaded(sceneLoadedId_);
        if (singleton == static_cast<Component*>(this)) singleton = nullptr;
    }

    static inline T* singleton = nullptr;

private:
    static void DestroyOthers() {
        Engine* engine = Engine::TryCurrent();
        if (!engine || !singleton) return;
        // One at a time: a destroyed object may hold further copies below it.
        std::vector<T*> all;
        for (bool more = true; more;) {
            more = false;
            all.clear();
            engine->FindObjectsOfType<T>(all, true);
            for (T* t : all) {
                if (t == singleton || t->gameObject().IsDestroyed()) continue;
                engine->DestroyImmediate(&t->gameObject());
                more = true;
                break;
            }
        }
    }
    int sceneLoadedId_ = 0;
};

}  // namespace reef::framework

namespace reef::framework::gui {
// The screen library's copy behaves exactly like the utility library's.
template <typename T>
using SingletonMono = reef::framework::SingletonMono<T>;
}  // namespace reef::framework::gui
