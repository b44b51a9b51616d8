// A fish's blade at one level, taken from the pool "<AssetId>_<level>": its picture,
// its hit collider (contacts go to the fish while the blade is out of the pool) and the
// row of fish heads it carries (the end screen's trophies): at most 2 x level + 1, the
// oldest pushed out first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider2D.h"

namespace reef {

class GameObject;
class Renderer;

class Blade : public Component, public ITriggerListener {
public:
    static constexpr int kOnTopSpriteOrder = 99;
    static constexpr float kHeadSpacing = 0.6f;
    static constexpr float kFirstHeadX = 0.15f;

    std::function<void(Collider2D&)> OnContactEvent;
    Renderer* bladeSprite = nullptr;
    bool isDestroy = true;
    std::vector<std::string> headListCache;
    int bladeLevel = 1;
    bool isClone = false;
    std::vector<GameObject*> headList;
    int bladeMaxHead = 3;
    int cachedSpriteSortingOrder = 0;

    void Init(int level);
    void AddHead(GameObject* headGo, const std::string& assetID);
    // Takes these heads as its own (children with reset transforms), laid out in order.
    void SetListHead(const std::vector<GameObject*>& newListHead);
    // Destroys the heads (a copy blade) or gives them back to the pool manager.
    void ClearListHeadGo();
    const std::vector<std::string>& GetListHead() const { return headListCache; }
    void ShowOnTop();
    void ReturnToPool();

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;

private:
    void LayoutHeads();
    void ReleaseHead(GameObject* head);
    bool awake_ = false;
};

}  // namespace reef
