// A free-standing single-template pool made in code (the game's own pools are the
// managed ones). Copies are made inactive at construction; a derived pool can act on
// every new copy through OnCreatedObject.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Templates.h"

namespace reef {

class GameObject;

class PoolSimple {
public:
    PoolSimple(std::string name, ObjectTemplate objectToPool, int poolSize = 10, bool willGrow = true,
               GameObject* container = nullptr);
    explicit PoolSimple(ObjectTemplate objectToPool, int poolSize = 10, bool willGrow = true,
                        GameObject* container = nullptr)
        : PoolSimple(std::string(), std::move(objectToPool), poolSize, willGrow, container) {}
    virtual ~PoolSimple() = default;
    PoolSimple(const PoolSimple&) = delete;
    PoolSimple& operator=(const PoolSimple&) = delete;

    std::string name;
    ObjectTemplate objectToPool;
    int poolSize = 10;
    bool willGrow = true;
    GameObject* container = nullptr;
    std::vector<GameObject*> pooledObjects;

    // The first free copy's index; when none is free, a new copy's index if the pool
    // may grow, else -1.
    int GetPooledObjectIndex(bool checkTypeActiveSelf = true);
    GameObject* GetPooledObject(bool activateObject = true);
    GameObject* GetPooledObject(Vector3 position, bool activateObject = true);
    GameObject* GetHierarchyPooledObject(bool activateObject = true);
    GameObject* GetHierarchyPooledObject(Vector3 position, bool activateObject = true);
    void ReturnToPoolEverything();

protected:
    virtual void OnCreatedObject(GameObject* /*copy*/) {}
    GameObject* CreateCopy();

private:
    GameObject* Fetch(bool checkTypeActiveSelf, bool activateObject, bool setPosition, Vector3 position);
};

}  // namespace reef
