/*
 * Builds the copies for the configured pools, grows pools on request and forgets copies once they
 * are destroyed. Awake registers the manager as the instance and as an engine system; Init then
 * fills the name lookup and the lists. Pools call back through the static AddObjectToPool methods,
 * which work on the current instance and return null when there is none. members_ maps a copy to
 * its pool, so OnObjectDestroyed knows which lists to clean up.
 */
#include "core/pool/PoolManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace reef {

PoolManager::~PoolManager() { Unregister(); }

void PoolManager::Awake() {
    instance = this;
    systemEngine_ = &gameObject().engine();
    systemEngine_->AddSystem(this);
}

void PoolManager::OnDestroy() { Unregister(); }

// Runs from both OnDestroy and the destructor; clearing systemEngine_ makes the second call skip
// the removal.
void PoolManager::Unregister() {
    if (systemEngine_) {
        systemEngine_->RemoveSystem(this);
        systemEngine_ = nullptr;
    }
    // A manager that woke later has taken over instance and must keep it.
    if (instance == this) instance = nullptr;
}

void PoolManager::Init() {
    if (!instance) return;
    Engine& engine = gameObject().engine();
    if (!objectsContainer) {
        objectsContainer = engine.CreateObject("[PooledObjects]");
        // A persistent manager keeps its copies across scene loads too.
        GameObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        if (root->scene() && root->scene()->isPersistent()) engine.DontDestroyOnLoad(objectsContainer);
    }
    // Both maps hold addresses of entries in pools, so those entries must not move in memory after
    // this. A pool with a repeated name still gets its copies but can't be found by name.
    poolsDictionary.clear();
    members_.clear();
    for (Pool& pool : pools) {
        if (!poolsDictionary.emplace(pool.name, &pool).second)
            Log::Error("[PoolManager] Duplicate pool name: \"" + pool.name + "\"; the first one is used");
    }
    for (Pool& pool : pools) {
        if (pool.poolType == PoolType::Single) InitSingle(pool);
        else InitMultiple(pool);
    }
}

void PoolManager::InitSingle(Pool& pool) {
    pool.pooledObjects = {};
    if (!pool.objectToPool.valid()) {
        Log::Error("[PoolManager] There's no attached prefab at pool: \"" + pool.name + "\"");
        return;
    }
    for (int i = 0; i < pool.poolSize; ++i)
        if (GameObject* copy = MakeStartCopy(pool, pool.objectToPool)) pool.pooledObjects.push_back(copy);
}

void PoolManager::InitMultiple(Pool& pool) {
    pool.multiPooledObjects = {};
    for (const ObjectTemplate& objectTemplate : pool.objectsToPoolList) {
        std::vector<GameObject*> list;
        if (objectTemplate.valid()) {
            for (int i = 0; i < pool.poolSize; ++i)
                if (GameObject* copy = MakeStartCopy(pool, objectTemplate)) list.push_back(copy);
        } else {
            Log::Error("[PoolManager] There's not attached prefab at pool: \"" + pool.name + "\"");
        }
        pool.multiPooledObjects.push_back(std::move(list));  // indexes keep matching the templates
    }
}

GameObject* PoolManager::ContainerOf(const Pool& pool) const {
    return pool.objectsContainer ? pool.objectsContainer : objectsContainer;
}

void PoolManager::Track(GameObject* copy, Pool& pool) { members_[copy] = &pool; }

GameObject* PoolManager::MakeStartCopy(Pool& pool, const ObjectTemplate& objectTemplate) {
    Engine& engine = gameObject().engine();
    GameObject* copy = engine.Instantiate(objectTemplate.name);
    if (!copy) return nullptr;
    // The number is taken before the count goes up, in Grow after it: at 10, a start copy gets "
    // 10" and a grown one " e11".
    copy->name += " " + std::to_string(createdObjectsAmount);
    ++createdObjectsAmount;
    copy->SetActive(false);
    copy->SetParent(ContainerOf(pool));
    Track(copy, pool);
    return copy;
}

GameObject* PoolManager::Grow(Pool& pool, const ObjectTemplate& objectTemplate, std::vector<GameObject*>& list) {
    Engine& engine = gameObject().engine();
    GameObject* copy = engine.Instantiate(objectTemplate.name, ContainerOf(pool));
    if (!copy) return nullptr;
    ++createdObjectsAmount;
    copy->name += " e" + std::to_string(createdObjectsAmount);
    // Joins the list inactive, hence free; Pool's Hand then sets any position before turning it
    // on.
    copy->SetActive(false);
    list.push_back(copy);
    Track(copy, pool);
    return copy;
}

Pool* PoolManager::GetPoolByName(std::string_view poolName) {
    // Without a registered manager, InitSingletone looks for one and fills its pools, so the first
    // lookup can create all the start copies.
    if (!instance) InitSingletone();
    if (!instance) return nullptr;
    auto it = instance->poolsDictionary.find(std::string(poolName));
    return it == instance->poolsDictionary.end() ? nullptr : it->second;
}

void PoolManager::InitSingletone() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    if (PoolManager* found = engine->FindObjectOfType<PoolManager>()) {
        // Set before the call, because Init returns at once while instance is null.
        instance = found;
        found->Init();
    }
}

GameObject* PoolManager::ObjectsContainerTransform() { return instance ? instance->objectsContainer : nullptr; }

GameObject* PoolManager::AddObjectToPoolSingleType(Pool& pool) {
    if (!instance) return nullptr;
    return instance->Grow(pool, pool.objectToPool, pool.pooledObjects);
}

GameObject* PoolManager::AddObjectToPoolMultiType(Pool& pool, int objectIndex) {
    if (!instance || objectIndex < 0 || static_cast<size_t>(objectIndex) >= pool.objectsToPoolList.size())
        return nullptr;
    // Lets a template grow even when its list has not been made yet.
    if (pool.multiPooledObjects.size() < pool.objectsToPoolList.size())
        pool.multiPooledObjects.resize(pool.objectsToPoolList.size());
    auto i = static_cast<size_t>(objectIndex);
    return instance->Grow(pool, pool.objectsToPoolList[i], pool.multiPooledObjects[i]);
}

void PoolManager::OnObjectDestroyed(GameObject& object) {
    // With this container gone, ContainerOf yields null for pools without their own until Init
    // makes a new one.
    if (&object == objectsContainer) objectsContainer = nullptr;
    for (Pool& pool : pools)
        if (pool.objectsContainer == &object) pool.objectsContainer = nullptr;
    auto it = members_.find(&object);
    if (it == members_.end()) return;
    // Read before the erase, which invalidates the iterator.
    Pool& pool = *it->second;
    members_.erase(it);
    std::erase(pool.pooledObjects, &object);
    for (auto& list : pool.multiPooledObjects) std::erase(list, &object);
}

}  // namespace reef
