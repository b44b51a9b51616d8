/*
 * Each enabling starts a routine that waits, moves the object under the pool container if there is
 * one, then deactivates it.
 */
#include "match/FishBone.h"

#include "core/pool/PoolManager.h"
#include "platform/core/GameObject.h"

namespace reef {

void FishBone::OnEnable() { StartCoroutine(IReturn()); }

Routine FishBone::IReturn() {
    co_await Seconds(kLifetime);
    GameObject& o = gameObject();
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) o.SetParent(container);
    o.SetActive(false);
}

}  // namespace reef
