// What the fish and blade cells of the shop share: the three state overlays (usable,
// video lock, progression lock), the picture and name, the select button with its
// "selected" marks, the head counter of a progression lock, the glow of an item that
// can be unlocked, and the "NEW" ribbon of an item the ladder has just earned. A cell
// listens to RequestUpdateShopItem while it is enabled, so only cells in view redraw.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/Message.h"
#include "platform/ui/Button.h"
#include "platform/core/Component.h"
#include "ui/menus/ShopItemState.h"

namespace reef {

class GameObject;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui

class GUI_ShopItem : public Component {
public:
    static constexpr Color kLockedTint{0.57f, 0.57f, 0.57f, 1};
    static constexpr Vector2 kCellSize{300, 410};
    static constexpr float kNameSize = 36, kNameWidth = 180;

    int Index = -1;
    std::string Id;
    std::array<GameObject*, 3> stateObjects{};  // usable, video lock, progression lock
    ui::Text* nameText = nullptr;
    ui::Image* fullImg = nullptr;
    ui::Button* btnSelect = nullptr;
    ui::Button* btnWatchVideo = nullptr;
    GameObject* selectedMark = nullptr;   // the gold frame of the current choice
    GameObject* selectedIcon = nullptr;   // its check badge
    GameObject* unselectedText = nullptr;
    GameObject* selectedText = nullptr;   // "IN USE" on the select button
    GameObject* progressLocked = nullptr;
    GameObject* specialEffectGo = nullptr;
    GameObject* newBadge = nullptr;
    bool IsAlwayShowSpeicalEffect = false;
    ui::Image* IconFishFragment = nullptr;
    ui::Slider* NumberFishFragment = nullptr;
    ui::Text* TxtFishFragment = nullptr;
    int FishFragmentRequire = 0;
    int FishFragmentCollected = 0;
    std::function<void(int)> OnSelect;

    ItemLockState state() const { return state_; }
    // Status checks run (the bus refresh of visible cells is judged by it).
    int statusChecks() const { return statusChecks_; }

    virtual void CheckUnlockStatus() = 0;
    virtual void OnClickSelected() = 0;
    virtual void OnClickWatchVideo() = 0;
    void ShowSpeicalEffect();

    // Names the cell's buttons after the item, so a script can press one cell's button.
    void NameButtonsFor(const char* kind);
    void SetName(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows overlay `state` and the marks that go with it; `isCurrent` is the choice.
    void ApplyState(ItemLockState state, bool isCurrent);
    void ShowHeads(const HeadProgress& heads);
    void OnBusMessage(const Message&) { CheckUnlockStatus(); }
    void CountCheck() { ++statusChecks_; }
    // Subclasses: the tooltip parts, shown with the locks.
    virtual void ShowLockExtras(bool locked) { (void)locked; }

private:
    ItemLockState state_ = ItemLockState::Usable;
    int statusChecks_ = 0;
    bool subscribed_ = false;
};

// A cell's button: keyboard and controller moves go to the neighbouring cell of the
// grid (scrolled into view first), so the whole grid is reachable, not only its rows
// in view.
class ShopCellButton : public ui::Button {
public:
    GUI_ShopItem* item = nullptr;
    // True when the shop the cell sits in moved the selection.
    bool OnMove(ui::MoveDirection dir) override;
};

// Builds the shared parts of a cell under `root` (which gets the cell's plate).
void BuildShopItemParts(GUI_ShopItem& item, GameObject& root);

}  // namespace reef
