/*
 * Init arms a pick-up by clearing its caught flag; Catch sets the flag and retires the copy
 * through the virtual Destroy.
 */
#include "match/Collectable.h"

#include "core/pool/PoolManager.h"
#include "match/GamePlayManager.h"
#include "platform/core/GameObject.h"

namespace reef {

void Collectable::Init(int32_t energyValue, int32_t pointValue, TypeCollect myType) {
    EnergyValue = energyValue;
    PointValue = pointValue;
    myCollectType = myType;
    IsDestroy = false;
}

void Collectable::Catch(Vector2 /*moveToPos*/) {
    if (IsDestroy) return;
    // Set before Destroy, so a catch arriving while it runs returns at the check above.
    IsDestroy = true;
    Destroy();
}

void Collectable::Destroy() {
    GameObject& go = gameObject();
    go.SetActive(false);
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) go.SetParent(container);
    if (GamePlayManager* gm = GamePlayManager::Instance) {
        if (IsSushi()) gm->SushiDestroy();
        else gm->EngergyDestroy();
    }
}

}  // namespace reef
