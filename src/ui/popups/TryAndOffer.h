// The popup that offers a locked fish: at the start of a match to try it for that
// match (Try), at the end of a match in which it was tried to unlock it for a video
// (Offer). It shows the fish, its name and passive skill, and reports the choice
// through its record's callbacks; the caller decides what a try or unlock does.
#pragma once

#include <optional>

#include "gui/GUIBase.h"
#include "gui/GUIHandlerBase.h"
#include "match/ui/MatchEndScreens.h"

namespace reef {

namespace ui {
class Image;
class Text;
}  // namespace ui

class TryAndOffer : public GUIBase {
public:
    using Type = TryAndOfferType;
    using Data = TryAndOfferData;

    ui::Image* fishImage = nullptr;
    ui::Text* fishName = nullptr;
    ui::Text* passiveSkillText = nullptr;
    ui::Text* title = nullptr;
    GameObject* tryGroup = nullptr;
    GameObject* offerGroup = nullptr;
    std::optional<Data> data;

    bool Show(const GUIArgs& parameter) override;
    void OnTryClicked();
    void OnUnlockClicked();
    void OnCloseClicked();
    void OnEndShowing() override;
    void OnBeginHidding() override;
};

class TryAndOfferHandler : public GUIHandlerBase {};

void RegisterTryAndOfferScreen(Engine& engine);

}  // namespace reef
