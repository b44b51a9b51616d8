// The progression offer: the heads of the current ladder step reached its target, and
// a video unlocks the fish or blade just earned (and selects it). The end screen opens
// it and hears back through its record: closed, or the item is now unlocked.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "data/ShopItem.h"
#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"

namespace reef {

namespace ui {
class Button;
class Image;
class Text;
class SparkBurst;
}  // namespace ui

class OfferProgressionPopup : public GUIBase {
public:
    struct Data {
        std::string Id;
        std::function<void()> ActionClose;
        std::function<void()> ActionFinishWatchVideo;
    };

    std::optional<Data> data;
    ui::Text* txtUnlocked = nullptr;
    ui::Image* imgProgress = nullptr;
    ui::Text* txtDescription = nullptr;
    ui::Button* btnClaim = nullptr;
    std::optional<ShopItemType> getShopItem;
    ui::SparkBurst* particleEffect = nullptr;
    float TimeIntervalEffect = 1;
    float cooldownEffect = 0;

    bool Show(const GUIArgs& parameter) override;
    void RefreshData();
    void OnClickAdsReward();
    void OnClickClose();
    void OnClickVideoAdsEvent();
    // The placement of the claim's video for a shop item type.
    static const char* PlacementFor(ShopItemType type);

protected:
    void Update() override;

private:
    void OnVideo(bool isSuccess);
    bool asking_ = false;
};

class OfferProgressionHandler : public GUIHandlerBase {};

void RegisterOfferProgressionScreen(Engine& engine);

}  // namespace reef
