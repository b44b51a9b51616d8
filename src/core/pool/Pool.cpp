/*
 * Hands out inactive copies and asks the PoolManager for a new one when none is free. The getters
 * lead to Fetch, which searches the single list or draws a template by weight for FetchFromList;
 * in a Multiple pool a lookup by name skips the draw. FirstFree walks a list, and Hand places and
 * activates what was found. Nothing marks a copy as taken but its active state, so one fetched
 * without activation can be handed out again by the next call.
 */
#include "core/pool/Pool.h"

#include <algorithm>

#include "core/pool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

namespace {
bool IsFree(const GameObject* o, bool checkTypeActiveSelf) {
    return checkTypeActiveSelf ? !o->activeSelf() : !o->activeInHierarchy();
}

GameObject* Hand(GameObject* o, bool activateObject, bool setPosition, Vector3 position) {
    if (!o) return nullptr;
    // Placed before activation, so that code run on enabling finds the copy at its new position.
    if (setPosition) o->SetPosition(position);
    o->SetActive(activateObject);
    return o;
}
}  // namespace

GameObject* Pool::GetPooledObject(bool activateObject) { return Fetch(true, activateObject, false, {}); }
GameObject* Pool::GetPooledObject(Vector3 position, bool activateObject) {
    return Fetch(true, activateObject, true, position);
}
GameObject* Pool::GetHierarchyPooledObject(bool activateObject) { return Fetch(false, activateObject, false, {}); }
GameObject* Pool::GetHierarchyPooledObject(Vector3 position, bool activateObject) {
    return Fetch(false, activateObject, true, position);
}

GameObject* Pool::GetPooledObjectByName(std::string_view objectName, bool activateObject) {
    if (poolType != PoolType::Multiple) return Fetch(true, activateObject, false, {});
    for (size_t i = 0; i < objectsToPoolList.size(); ++i)
        if (objectsToPoolList[i].name == objectName)
            return FetchFromList(static_cast<int>(i), true, activateObject, false, {});
    return nullptr;
}

int Pool::PickWeightedIndex(int roll) const {
    int sum = 0;
    int chosen = -1;
    // The first running sum to reach the roll wins: with weights 30 and 70, roll 30 picks index 0
    // and roll 31 picks index 1.
    for (size_t i = 0; i < weightsList.size(); ++i) {
        sum += weightsList[i];
        if (sum >= roll) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // With weights 30 and 50, a roll of 90 exceeds the sum of 80 and falls back to the first
    // template.
    if (chosen < 0) {
        Log::Error(text::Cat("[Pool Manager] Random value(", roll, ") is out of weights sum range at pool: \"", name,
                             "\""));
        chosen = 0;
    }
    Log::Info(text::Cat("Random index: ", chosen));
    return chosen;
}

GameObject* Pool::FirstFree(const std::vector<GameObject*>& list, FreeHint& hint, bool checkTypeActiveSelf) {
    // Only the own flag can be trusted this way: an object also leaves the hierarchy's
    // activity when a parent is moved or turned off.
    const uint64_t deactivations = GameObject::SelfDeactivations();
    size_t i = 0;
    if (checkTypeActiveSelf && hint.list == list.data() && hint.size == list.size() && hint.deactivations == deactivations)
        i = std::min(hint.from, list.size());
    while (i < list.size() && !IsFree(list[i], checkTypeActiveSelf)) ++i;
    // Stores i itself, not i + 1, because the copy found may stay inactive. If copies 0 and 1 are
    // in use, i is 2 and the next walk starts there, unless the list or the deactivation count has
    // changed.
    if (checkTypeActiveSelf) hint = {list.data(), list.size(), i, deactivations};
    return i < list.size() ? list[i] : nullptr;
}

GameObject* Pool::Fetch(bool checkTypeActiveSelf, bool activateObject, bool setPosition, Vector3 position) {
    if (poolType == PoolType::Multiple) {
        int roll = Engine::Current().random().RangeInt(0, 101);
        // Only the drawn template is tried: if its copies are all in use and the pool may not
        // grow, the result is null even when another template has a free one.
        return FetchFromList(PickWeightedIndex(roll), checkTypeActiveSelf, activateObject, setPosition, position);
    }
    if (GameObject* o = FirstFree(pooledObjects, singleHint_, checkTypeActiveSelf))
        return Hand(o, activateObject, setPosition, position);
    if (!willGrow) return nullptr;
    return Hand(PoolManager::AddObjectToPoolSingleType(*this), activateObject, setPosition, position);
}

GameObject* Pool::FetchFromList(int templateIndex, bool checkTypeActiveSelf, bool activateObject, bool setPosition,
                                Vector3 position) {
    if (templateIndex < 0 || static_cast<size_t>(templateIndex) >= multiPooledObjects.size()) {
        // A pool that was never initialised, or whose weights outnumber its templates.
        Log::Error(text::Cat("[PoolManager] No copies for template ", templateIndex, " at pool: \"", name, "\""));
        return nullptr;
    }
    const size_t list = static_cast<size_t>(templateIndex);
    if (listHints_.size() < multiPooledObjects.size()) listHints_.resize(multiPooledObjects.size());
    if (GameObject* o = FirstFree(multiPooledObjects[list], listHints_[list], checkTypeActiveSelf))
        return Hand(o, activateObject, setPosition, position);
    if (!willGrow) return nullptr;
    return Hand(PoolManager::AddObjectToPoolMultiType(*this, templateIndex), activateObject, setPosition, position);
}

void Pool::ReturnToPoolEverything() {
    for (GameObject* o : pooledObjects) o->SetActive(false);
    for (auto& list : multiPooledObjects)
        for (GameObject* o : list) o->SetActive(false);
}

void Pool::ClearPool() {
    Engine* engine = Engine::TryCurrent();
    // Moved out first because PoolManager::OnObjectDestroyed erases from the pool's own lists,
    // which must not change under the loops below. Without an engine the lists are emptied but no
    // copy is destroyed.
    auto lists = std::move(multiPooledObjects);
    auto single = std::move(pooledObjects);
    pooledObjects.clear();
    multiPooledObjects.clear();
    if (!engine) return;
    for (GameObject* o : single) engine->Destroy(o);
    for (auto& list : lists)
        for (GameObject* o : list) engine->Destroy(o);
}

}  // namespace reef
