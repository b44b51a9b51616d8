/*
 * Manages a pooled blade from Init to ReturnToPool, along with the row of heads it carries. Init
 * opens it for contacts and sets the head limit. Adding heads or raising the blade lays the row
 * out again, and ReturnToPool closes contacts, lets the heads go and restores the sprite's order.
 */
#include "match/Blade.h"

#include "core/pool/PoolManager.h"
#include "core/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace reef {

void Blade::Awake() {
    if (bladeSprite) cachedSpriteSortingOrder = bladeSprite->sortingOrder;
    awake_ = true;
}

void Blade::Init(int level) {
    // Init may run before Awake has, and the sprite's original order must be cached before
    // anything changes it.
    if (!awake_) Awake();
    isDestroy = false;
    headListCache.clear();
    headList.clear();
    bladeLevel = level;
    // Level 1 holds 3 heads; a fourth pushes out the first.
    bladeMaxHead = 2 * level + 1;
}

// A clone owns its heads and destroys them; otherwise they are switched off and parked under the
// pool's container.
void Blade::ReleaseHead(GameObject* head) {
    if (!head) return;
    if (isClone) {
        head->engine().Destroy(head);
        return;
    }
    head->SetActive(false);
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) head->SetParent(container);
}

void Blade::AddHead(GameObject* headGo, const std::string& assetID) {
    if (!headGo) return;
    if (static_cast<int>(headList.size()) >= bladeMaxHead && !headList.empty()) {
        ReleaseHead(headList.front());
        headList.erase(headList.begin());
        if (!headListCache.empty()) headListCache.erase(headListCache.begin());
    }
    headGo->SetParent(&gameObject());
    headGo->localScale = Vector3::One();
    headGo->localEulerAngles = Vector3::Zero();
    headList.push_back(headGo);
    headListCache.push_back(assetID);
    LayoutHeads();
    headGo->SetActive(true);
}

void Blade::SetListHead(const std::vector<GameObject*>& newListHead) {
    headList = newListHead;
    for (GameObject* head : headList) {
        if (!head) continue;
        head->SetParent(&gameObject());
        Utils::ResetTransform(head);
    }
    LayoutHeads();
}

void Blade::LayoutHeads() {
    const int base = bladeSprite ? bladeSprite->sortingOrder : cachedSpriteSortingOrder;
    for (size_t i = 0; i < headList.size(); ++i) {
        GameObject* head = headList[i];
        if (!head) continue;
        // Heads sit at x = 0.15, 0.75, 1.35 and so on, each sorted one above the last. A null
        // entry keeps its gap.
        head->localPosition = Vector3(kHeadSpacing * static_cast<float>(i) + kFirstHeadX, 0, 0);
        if (auto* r = head->GetComponentInChildren<Renderer>(true)) r->sortingOrder = base + static_cast<int>(i) + 1;
    }
}

// headListCache is left alone, so GetListHead still returns the ids afterwards.
void Blade::ClearListHeadGo() {
    for (GameObject* head : headList) ReleaseHead(head);
    headList.clear();
}

void Blade::ShowOnTop() {
    if (bladeSprite) bladeSprite->sortingOrder = kOnTopSpriteOrder;
    // Heads are sorted relative to the sprite, so they must follow it: 100, 101 and up.
    LayoutHeads();
}

void Blade::ReturnToPool() {
    // Set first, so contacts arriving during the teardown are ignored.
    isDestroy = true;
    OnContactEvent = nullptr;
    ClearListHeadGo();
    headListCache.clear();
    if (bladeSprite) bladeSprite->sortingOrder = cachedSpriteSortingOrder;
    GameObject& o = gameObject();
    Tweens::Kill(&o);  // a glove pulse still running
    if (GameObject* container = PoolManager::ObjectsContainerTransform()) o.SetParent(container);
    o.SetActive(false);
}

void Blade::OnTriggerEnter2D(Collider2D& other) {
    if (!isDestroy && OnContactEvent) OnContactEvent(other);
}

}  // namespace reef
