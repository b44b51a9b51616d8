// A PoolSimple that also hands out the given component of its copies.
#pragma once

#include <vector>

#include "core/pool/PoolSimple.h"
#include "platform/core/GameObject.h"

namespace reef {

template <typename T>
class PoolSimpleComponent : public PoolSimple {
public:
    PoolSimpleComponent(std::string name, ObjectTemplate objectToPool, int poolSize = 10, bool willGrow = true,
                        GameObject* container = nullptr)
        : PoolSimple(std::move(name), std::move(objectToPool), poolSize, willGrow, container) {
        // The base made the start copies before this part existed; record them now.
        for (GameObject* o : pooledObjects) pooledComponents.push_back(o->GetComponent<T>());
    }

    std::vector<T*> pooledComponents;  // parallel to pooledObjects

    // The component of the first free copy (growing as the pool may), or none.
    T* GetPooledComponent(bool checkTypeActiveSelf = true) {
        int index = GetPooledObjectIndex(checkTypeActiveSelf);
        return index < 0 ? nullptr : pooledComponents[static_cast<size_t>(index)];
    }

protected:
    void OnCreatedObject(GameObject* copy) override { pooledComponents.push_back(copy->GetComponent<T>()); }
};

}  // namespace reef
