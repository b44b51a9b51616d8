/*
 * Rank 2 activates index 1 and deactivates the rest; rank 0 or one past the list hides every
 * crown. Returning deactivates before reparenting.
 */
#include "match/FishCrown.h"

#include "core/pool/PoolManager.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishCrown::SetCrown(int rank) {
    for (size_t i = 0; i < crownList.size(); ++i)
        if (crownList[i]) crownList[i]->SetActive(rank == static_cast<int>(i) + 1);
}

void FishCrown::ReturnToPool() {
    GameObject& o = gameObject();
    o.SetActive(false);
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) o.SetParent(container);
}

}  // namespace reef
