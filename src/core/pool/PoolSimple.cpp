/*
 * Reuses copies of one template, treating an inactive copy as free, so no separate free list is
 * kept. The public getters go through Fetch, which asks GetPooledObjectIndex for a slot; that
 * scans first and calls CreateCopy only when nothing is free. Copies stay in pooledObjects while
 * in use, so deactivating one is what returns it.
 */
#include "core/pool/PoolSimple.h"

#include "platform/core/Engine.h"

namespace reef {

PoolSimple::PoolSimple(std::string name_, ObjectTemplate objectToPool_, int poolSize_, bool willGrow_,
                       GameObject* container_)
    : name(std::move(name_)),
      objectToPool(std::move(objectToPool_)),
      poolSize(poolSize_),
      willGrow(willGrow_),
      container(container_) {
    // Virtual calls made here reach this class's own OnCreatedObject, so a derived pool must
    // handle the start copies in its own constructor.
    for (int i = 0; i < poolSize; ++i) CreateCopy();
}

GameObject* PoolSimple::CreateCopy() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    GameObject* copy = engine->Instantiate(objectToPool.name, container);
    if (!copy) return nullptr;
    copy->SetActive(false);
    pooledObjects.push_back(copy);
    OnCreatedObject(copy);
    return copy;
}

int PoolSimple::GetPooledObjectIndex(bool checkTypeActiveSelf) {
    for (size_t i = 0; i < pooledObjects.size(); ++i) {
        GameObject* o = pooledObjects[i];
        // An active copy under an inactive parent is busy by the first test but free by the
        // second.
        if (checkTypeActiveSelf ? !o->activeSelf() : !o->activeInHierarchy()) return static_cast<int>(i);
    }
    // With three copies all busy, growth appends at index 3 and returns 3.
    if (!willGrow || !CreateCopy()) return -1;
    return static_cast<int>(pooledObjects.size()) - 1;
}

GameObject* PoolSimple::Fetch(bool checkTypeActiveSelf, bool activateObject, bool setPosition, Vector3 position) {
    int index = GetPooledObjectIndex(checkTypeActiveSelf);
    if (index < 0) return nullptr;
    GameObject* o = pooledObjects[static_cast<size_t>(index)];
    // A copy fetched with activateObject false still counts as free, so the next fetch may return
    // it again.
    o->SetActive(activateObject);
    if (setPosition) o->SetPosition(position);
    return o;
}

GameObject* PoolSimple::GetPooledObject(bool activateObject) { return Fetch(true, activateObject, false, {}); }
GameObject* PoolSimple::GetPooledObject(Vector3 position, bool activateObject) {
    return Fetch(true, activateObject, true, position);
}
GameObject* PoolSimple::GetHierarchyPooledObject(bool activateObject) { return Fetch(false, activateObject, false, {}); }
GameObject* PoolSimple::GetHierarchyPooledObject(Vector3 position, bool activateObject) {
    return Fetch(false, activateObject, true, position);
}

void PoolSimple::ReturnToPoolEverything() {
    for (GameObject* o : pooledObjects) o->SetActive(false);
}

}  // namespace reef
