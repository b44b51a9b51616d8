/*
 * Keeps a tree of scene objects consistent: who owns whom, which objects are active, and where
 * each stands in the world. Ownership travels as a unique_ptr handed from one list to another, so
 * a change of parent detaches first, attaches next, then updates the scene and refreshes
 * activation last. Effective activity is pushed down the tree, with callbacks on the way, while
 * world transforms are worked out by walking up the parents, with only each object's rotation and
 * scale part cached.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace reef {

GameObject::GameObject(Engine& engine, std::string name_)
    : id_(engine.NextObjectId()), name(std::move(name_)), engine_(&engine) {}

GameObject::~GameObject() {
    // Children first, then components, so no component outlives the objects below it.
    children_.clear();
    components_.clear();
    engine_->OnObjectFreed();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!active) selfDeactivations_.fetch_add(1, std::memory_order_relaxed);
    // For an object without a parent, being in a scene stands in for the parent's flag. Under an
    // inactive parent the refresh changes nothing, and the new flag counts once the parent is
    // switched on.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
    RefreshHierarchyActivation(parentActive);
}

void GameObject::RefreshHierarchyActivation(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children derive their state from this one, so an unchanged result ends the descent here.
    if (now == activeInHierarchy_) return;
    // A callback below may destroy this very tree; the engine keeps its memory until
    // the end of the frame.
    Engine::CallbackScope scope(*engine_);
    // Set ahead of the callbacks, so that they see the new state and a nested SetActive compares
    // against it.
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    if (now) {
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may just have switched the object or the component off, so the flags are read
            // after it.
            if (activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroyPending_) engine_->ActivateComponent(*c);
        }
    } else {
        // An OnDisable may switch the object back on; that call has then done the rest.
        for (size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i)
            engine_->DeactivateComponent(*components_[i]);
    }
    if (children_.empty()) return;
    ChildWalk walk(*this);
    // Passes the field, read afresh for each child, and not `now`: a callback may have flipped it
    // since.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshHierarchyActivation(activeInHierarchy_);
}

// ---- the children list ----------------------------------------------------------------

void GameObject::AppendChild(std::unique_ptr<GameObject> child) {
    child->indexInParent_ = static_cast<uint32_t>(children_.size());
    children_.push_back(std::move(child));
}

void GameObject::TakeChild(GameObject* child, std::unique_ptr<GameObject>& out) {
    size_t at = child->indexInParent_;
    if (at >= children_.size() || children_[at].get() != child) {
        // Not where it was left: a slip in the bookkeeping, mended by a search.
        Log::Error("Child '" + child->name + "' was not at its place under '" + name + "'");
        auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
        if (it == children_.end()) return;
        at = static_cast<size_t>(it - children_.begin());
    }
    out = std::move(children_[at]);
    if (childWalks_ > 0) {
        // A walk is under way (there are no holes then): close up now, as a plain list would.
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
        Renumber(at);
        return;
    }
    // The slot stays as null, so no later sibling moves and every indexInParent_ remains right.
    ++holes_;
    // Holes at the end go at once; the others once they outnumber the children.
    while (!children_.empty() && !children_.back()) {
        // With trailing holes gone the list is never all holes, so children_.empty() does mean no
        // children.
        children_.pop_back();
        --holes_;
    }
    // The size counts holes too: 20 slots with 10 holes are left alone, while an 11th closes them
    // up (22 > 20). The floor of 8 spares short lists repeated passes.
    if (holes_ > 8 && 2 * static_cast<size_t>(holes_) > children_.size()) CloseHoles();
}

void GameObject::CloseHoles() const {
    if (holes_ == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]) {
            if (kept != i) children_[kept] = std::move(children_[i]);
            children_[kept]->indexInParent_ = static_cast<uint32_t>(kept);
            ++kept;
        }
    children_.resize(kept);
    holes_ = 0;
}

void GameObject::Renumber(size_t from) const {
    for (size_t i = from; i < children_.size(); ++i)
        if (children_[i]) children_[i]->indexInParent_ = static_cast<uint32_t>(i);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    BumpTreeVersion();
    // On an inactive object Awake waits for RefreshHierarchyActivation, and awoken_ keeps it to
    // one call.
    if (activeInHierarchy_) {
        Engine::CallbackScope scope(*engine_);
        c->awoken_ = true;
        c->Awake();
        if (activeInHierarchy_ && c->enabled_ && !c->live_) engine_->ActivateComponent(*c);
    }
    return c;
}

void GameObject::BumpTreeVersion() {
    for (GameObject* o = this; o; o = o->parent_) ++o->treeVersion_;
}

int GameObject::GetSiblingIndex() const {
    if (parent_) {
        // With holes the stored index runs ahead: in [A, null, B] B holds 2 until closing up makes
        // it 1.
        parent_->CloseHoles();
        return static_cast<int>(indexInParent_);
    } else if (scene_) {
        for (size_t i = 0; i < scene_->roots_.size(); ++i)
            if (scene_->roots_[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_) return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = GetSiblingIndex();  // closes the parent's holes
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto moving = std::move(list[from]);
    list.erase(list.begin() + from);
    // `to` is the final place, counted after the erase: moving B from 1 to 3 in [A, B, C, D]
    // leaves [A, C, D], and inserting at 3 gives [A, C, D, B].
    list.insert(list.begin() + to, std::move(moving));
    if (parent_) {
        parent_->Renumber(static_cast<size_t>(std::min(from, to)));
        parent_->BumpTreeVersion();
    }
}

// Hands ownership to `out`, which the caller must keep or the object dies with it. scene_ is left
// as it was, for the caller to update.
void GameObject::DetachFromParent(std::unique_ptr<GameObject>& out) {
    if (parent_) {
        parent_->BumpTreeVersion();
        parent_->TakeChild(this, out);
        parent_ = nullptr;
    } else if (scene_) {
        out = scene_->ReleaseRoot(this);
    }
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A parent inside the object's own tree would form a loop, and walks up parent_ would never
    // end.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        Log::Error("Cannot parent '" + name + "' under itself or one of its children");
        return;
    }
    // Read before the detach, since all three walk up the old parents.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector2 worldScale = lossyScale();

    std::unique_ptr<GameObject> self;
    DetachFromParent(self);
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    if (newParent) {
        parent_ = newParent;
        newParent->AppendChild(std::move(self));
        newParent->BumpTreeVersion();
    } else if (targetScene) {
        targetScene->AdoptRoot(std::move(self));
    }
    if (targetScene != scene_) ForEachInTree([targetScene](GameObject& o) { o.scene_ = targetScene; });

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The new parent's scale is divided out: world 6 under a parent at 2 gives local 3. A
        // parent axis of 0 cannot be divided by, so the world value is then used as the local one.
        Vector2 parentScale = parent_ ? parent_->lossyScale() : Vector2::One();
        localScale.x = parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x;
        localScale.y = parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y;
    }
    // Comes last because callbacks may run here and should see the final place and transform.
    RefreshHierarchyActivation(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

GameObject* GameObject::CreateChild(std::string childName) {
    auto child = std::unique_ptr<GameObject>(new GameObject(*engine_, std::move(childName)));
    GameObject* c = child.get();
    c->parent_ = this;
    c->scene_ = scene_;
    AppendChild(std::move(child));
    BumpTreeVersion();
    // Set directly, without a refresh: the new object has its own flag on and no components or
    // children, so no callback is due.
    c->activeInHierarchy_ = activeInHierarchy_;
    return c;
}

// Each level takes the first child of that name and does not go back to try a later namesake. An
// empty path or a missing name gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (c && c->name == part) { next = c.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// Position is left out of the key and added on return, so an object that only moves reuses its
// cached sines and cosines.
Affine2 GameObject::LocalMatrix() const {
    const uint32_t key[5] = {std::bit_cast<uint32_t>(localEulerAngles.x), std::bit_cast<uint32_t>(localEulerAngles.y),
                             std::bit_cast<uint32_t>(localEulerAngles.z), std::bit_cast<uint32_t>(localScale.x),
                             std::bit_cast<uint32_t>(localScale.y)};
    // Compared word by word: inline, where a call to memcmp for 20 bytes is not.
    const bool same = (key[0] == linearKey_[0]) & (key[1] == linearKey_[1]) & (key[2] == linearKey_[2]) &
                      (key[3] == linearKey_[3]) & (key[4] == linearKey_[4]);
    if (!linearValid_ || !same) {
        // Turns about x and y project onto the plane as a shrink or mirror of that axis.
        float sx = localScale.x, sy = localScale.y;
        // An angle of 180 gives a cosine of -1 and mirrors the width; 60 gives 0.5 and halves it.
        if (localEulerAngles.y != 0) sx *= math::Cos(localEulerAngles.y * kDeg2Rad);
        if (localEulerAngles.x != 0) sy *= math::Cos(localEulerAngles.x * kDeg2Rad);
        const Affine2 m = Affine2::TRS({0, 0}, localEulerAngles.z, {sx, sy});
        linear_[0] = m.a, linear_[1] = m.b, linear_[2] = m.c, linear_[3] = m.d;
        std::memcpy(linearKey_, key, sizeof key);
        linearValid_ = true;
    }
    return {linear_[0], linear_[1], linear_[2], linear_[3], localPosition.x, localPosition.y};
}

Affine2 GameObject::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    for (const GameObject* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vector3 GameObject::position() const {
    // One walk up for the matrix and the depth both.
    Affine2 m = LocalMatrix();
    float z = localPosition.z;
    for (const GameObject* p = parent_; p; p = p->parent_) {
        m = p->LocalMatrix() * m;
        z += p->localPosition.z;
    }
    return {m.tx, m.ty, z};
}

void GameObject::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vector2 local = parent_->InverseTransformPoint(world.xy());
    // z reverses the plain sum made in position(): world 5 under a parent at 2 gives local 3.
    localPosition = {local.x, local.y, world.z - parent_->position().z};
}

float GameObject::rotation() const {
    float r = localEulerAngles.z;
    for (const GameObject* p = parent_; p; p = p->parent_) r += p->localEulerAngles.z;
    return Mathf::Repeat360(r);
}

void GameObject::SetRotation(float worldDegrees) {
    float parentRot = parent_ ? parent_->rotation() : 0.0f;
    localEulerAngles.z = Mathf::Repeat360(worldDegrees - parentRot);
}

Vector2 GameObject::lossyScale() const {
    Vector2 s{localScale.x, localScale.y};
    for (const GameObject* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
    }
    return s;
}

// Taken from the matrix and not from rotation(), so an x angle of 180, which mirrors the y axis,
// turns the result round.
Vector2 GameObject::up() const { return LocalToWorld().ApplyVector({0, 1}).Normalized(); }

}  // namespace reef
