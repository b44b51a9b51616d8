// A scene object: name, tag, layer, an active flag, a parent with ordered children,
// a local position / rotation (degrees) / scale, and components. An object owns its
// children and its components; its scene owns it when it has no parent.
//
// A child leaves its parent in constant time, wherever it stands (a pick-up eaten out of
// thousands): it leaves a hole, and the holes are closed up, order kept, when they
// outnumber the children, before a child is read by its index and before the children
// are walked. A child that leaves while its parent walks them closes up at once, so a
// walk meets its children just as it would in a plain list.
//
// Rotation is 2D: the z angle turns the object in the plane; x and y angles are kept
// (they are copied and tweened like the others) and project as mirror flips, so a
// 180 degree turn about y mirrors the object left to right.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectTag.h"

namespace reef {

class Scene;
class Engine;

// The parent, the local transform and the cached rotation and scale part lead the
// object, aligned to a cache line, with the activity flags, the component list and the
// layer right after them: a walk up the tree reads two lines per object, and so do most
// checks (the physics step reads the transform and the layer of every collider's).
class alignas(64) GameObject {
    GameObject* parent_ = nullptr;

public:
    // Local transform, relative to the parent.
    Vector3 localPosition;
    Vector3 localEulerAngles;  // degrees
    Vector3 localScale = Vector3::One();

private:
    // The rotation and scale part of the last LocalMatrix and the angles and scale it
    // was made from (as bits): most objects keep them for many frames, and the sine and
    // cosine are the dear part of a transform walk.
    mutable uint32_t linearKey_[5] = {};
    mutable float linear_[4] = {};
    mutable bool linearValid_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t id_;

public:
    // The object's layer, 0..31: cameras draw by it, and physics contacts follow the
    // rules between layers.
    int layer = 0;

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    ObjectTag tag = "Untagged";

    uint64_t id() const { return id_; }
    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyPending_; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Goes up each time any object's own active flag is turned off: objects a walk found
    // with the flag on still have it while this stays the same.
    static uint64_t SelfDeactivations() { return selfDeactivations_.load(std::memory_order_relaxed); }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size() - holes_; }
    GameObject* GetChild(size_t index) const {
        CloseHoles();
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Moves this object under newParent (nullptr: to the root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* newParent, bool worldPositionStays = false);
    GameObject* CreateChild(std::string childName);
    // Direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;
    // Goes up whenever a child or a component is added to or removed from this object
    // or anything below it, or children change order: a walk over the tree that found
    // components can keep what it found while this stays the same. Activation and tags
    // do not count.
    uint64_t treeVersion() const { return treeVersion_; }

    // World transform.
    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    float rotation() const;            // world z angle, degrees
    void SetRotation(float worldDegrees);
    Vector2 lossyScale() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    Vector2 InverseTransformPoint(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }
    Vector2 up() const;                // the object's +y axis in the world, normalised
    void Translate(Vector3 delta) { localPosition += delta; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T> T* GetComponent() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    // Depth-first walk over this object and its descendants (parents before children).
    template <typename F> void ForEachInTree(F&& f);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    GameObject(Engine& engine, std::string name);

    Component* AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchyActivation(bool parentActive);
    void DetachFromParent(std::unique_ptr<GameObject>& out);
    // This object and every ancestor: the tree below them changed.
    void BumpTreeVersion();
    // Children list plumbing: every child knows where it stands in children_.
    void AppendChild(std::unique_ptr<GameObject> child);
    void TakeChild(GameObject* child, std::unique_ptr<GameObject>& out);
    void CloseHoles() const;
    void Renumber(size_t from) const;
    // Counts the walks over this object's children under way; while one is, a child that
    // leaves closes its place at once.
    struct ChildWalk {
        explicit ChildWalk(const GameObject& o) : object(o) {
            object.CloseHoles();
            ++object.childWalks_;
        }
        ~ChildWalk() { --object.childWalks_; }
        const GameObject& object;
    };

    Engine* engine_;
    Scene* scene_ = nullptr;
    // In order, with holes (null) where children left; closed up lazily.
    mutable std::vector<std::unique_ptr<GameObject>> children_;
    mutable uint32_t holes_ = 0;
    mutable uint32_t childWalks_ = 0;
    mutable uint32_t indexInParent_ = 0;  // this object's place in its parent's children_
    uint64_t treeVersion_ = 0;
    static inline std::atomic<uint64_t> selfDeactivations_{0};
};

// ---- templates ------------------------------------------------------------------

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (child)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_)
        if (child) child->GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename F>
void GameObject::ForEachInTree(F&& f) {
    f(*this);
    if (children_.empty()) return;
    ChildWalk walk(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
}

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace reef
