// One named pool of pre-made copies, configured on the PoolManager. A copy is in use
// while it is active and free while it is inactive: users give a copy back by
// deactivating it. The earliest free copy in the list is always the one reused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/pool/PoolType.h"
#include "platform/core/Math.h"
#include "platform/core/Templates.h"

namespace reef {

class GameObject;

struct Pool {
    std::string name;
    ObjectTemplate objectToPool;                  // Single
    std::vector<ObjectTemplate> objectsToPoolList;  // Multiple
    std::vector<int32_t> weightsList;             // Multiple: draw weights, same order
    int32_t poolSize = 10;                        // copies made at start, per template
    bool willGrow = true;
    PoolType poolType = PoolType::Single;
    GameObject* objectsContainer = nullptr;       // parent of the copies (else the manager's)
    std::vector<GameObject*> pooledObjects;
    std::vector<std::vector<GameObject*>> multiPooledObjects;  // one list per template

    // A free copy (own active flag off), activated when asked; none when every copy is
    // in use and the pool may not grow.
    GameObject* GetPooledObject(bool activateObject = true);
    GameObject* GetPooledObject(Vector3 position, bool activateObject = true);
    // As above, but a copy counts as free when it is not active in the hierarchy.
    GameObject* GetHierarchyPooledObject(bool activateObject = true);
    GameObject* GetHierarchyPooledObject(Vector3 position, bool activateObject = true);
    // Multiple: a copy of the template named `objectName`; Single: any copy.
    GameObject* GetPooledObjectByName(std::string_view objectName, bool activateObject = true);
    // Deactivates every copy.
    void ReturnToPoolEverything();
    // Destroys every copy and empties the lists.
    void ClearPool();

    // The weighted draw of a Multiple pool for a roll in 0..100 (logs as it draws).
    int PickWeightedIndex(int roll) const;

private:
    // Where the walk for a copy whose own flag is off may start in a list: the copies
    // before it were in use when it was last walked, and none of them can have come free
    // while no object's flag was turned off and the list stayed as it was.
    struct FreeHint {
        const void* list = nullptr;
        size_t size = 0;
        size_t from = 0;
        uint64_t deactivations = 0;
    };
    // The earliest free copy of the list, or null.
    static GameObject* FirstFree(const std::vector<GameObject*>& list, FreeHint& hint, bool checkTypeActiveSelf);
    FreeHint singleHint_;
    std::vector<FreeHint> listHints_;

    GameObject* Fetch(bool checkTypeActiveSelf, bool activateObject, bool setPosition, Vector3 position);
    GameObject* FetchFromList(int templateIndex, bool checkTypeActiveSelf, bool activateObject, bool setPosition,
                              Vector3 position);
};

}  // namespace reef
