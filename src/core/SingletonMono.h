// The game's singleton bases for services and managers that are scene components.
//
// SingletonMono<T>: when no instance is registered, the accessor searches the scenes for
// a T; when there is none it makes a new object "[@T]" with a T. It survives scene loads
// only when its object is made persistent otherwise (GlobalData). Duplicates are not
// handled. SingletonMonoDontDestroy<T> also makes the object it creates persistent.
#pragma once

#include "core/TypeName.h"
#include "platform/core/Engine.h"

namespace reef {

namespace detail {
// The accessor both component singletons share; `Persistent` makes the object it
// creates survive scene loads.
template <typename T, bool Persistent>
class SingletonMonoBase : public Component {
public:
    static T* Instance() { return singleton ? singleton : GetInstance(true); }
    static T* instance() { return Instance(); }
    static bool IsInstanceValid() { return singleton != nullptr; }

    // autoNew true: search (and create when none is found) even when one is registered;
    // false: the registered instance, possibly none.
    static T* GetInstance(bool autoNew) {
        if (!autoNew) return singleton;
        Engine* engine = Engine::TryCurrent();
        if (!engine) return singleton;
        if (T* found = engine->FindObjectOfType<T>()) {
            singleton = found;
            return singleton;
        }
        GameObject* go = engine->CreateObject("[@" + TypeName<T>() + "]");
        singleton = go->AddComponent<T>();
        if constexpr (Persistent) engine->DontDestroyOnLoad(go);
        return singleton;
    }

protected:
    ~SingletonMonoBase() override {
        if (singleton == static_cast<Component*>(this)) singleton = nullptr;
    }
    static inline T* singleton = nullptr;
};
}  // namespace detail

template <typename T>
class SingletonMono : public detail::SingletonMonoBase<T, false> {};

template <typename T>
class SingletonMonoDontDestroy : public detail::SingletonMonoBase<T, true> {};

// The plain (non-component) singleton: made with its default constructor on first use
// and kept for the whole run.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};

}  // namespace reef
