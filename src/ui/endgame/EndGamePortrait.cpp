#include "ui/endgame/EndGamePortrait.h"

#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/OrientationLayout.h"
#include "ui/ocean/OceanTutorial.h"

namespace reef {

namespace {
using menu::OrientationLayout;
using menu::PortraitPlace;

// Moves a card and what is laid out over it (siblings in the content) by one offset.
void MoveGroup(OrientationLayout& layout, std::initializer_list<const char*> paths, Vector2 by) {
    for (const char* path : paths) {
        GameObject* o = OrientationLayout::FindPath(layout.gameObject(), path);
        auto* rt = o ? o->GetComponent<ui::RectTransform>() : nullptr;
        if (!rt) {
            layout.Portrait(path, {});  // logs the missing name
            continue;
        }
        layout.Portrait(*rt, PortraitPlace::Moved(rt->anchoredPosition + by));
    }
}
}  // namespace

void PortraitEndGame(EndGameV2& view, GameObject& canvas) {
    // Landscape fits the window as the menus do: the height on windows as wide as 16:9
    // or wider, the width on squarer ones (4:3, 16:10), so the cards and the button row
    // are never cut at the sides.
    if (!canvas.GetComponent<menu::MenuCanvasFit>()) canvas.AddComponent<menu::MenuCanvasFit>();
    OrientationLayout& layout = menu::PortraitLayoutOf(canvas);
    // The content is a centred 1920 x 1080 frame; upright it is 1080 x 1920.
    layout.Portrait("Content", PortraitPlace::Moved({0, 0}).Size({1080, 1920}))
        .Portrait("Content/Win", PortraitPlace::Moved({0, 810}).Scale(0.92f))
        .Portrait("Content/GameOver", PortraitPlace::Moved({0, 810}).Scale(0.92f));
    // The fish card from the left to under the banner, the progression from the right
    // to under the fish card; the heads fly to the bar where it now is.
    MoveGroup(layout,
              {"Content/FishCard", "Content/PosClone", "Content/Blade", "Content/KillsLabel", "Content/Kills",
               "Content/RankLabel", "Content/Rank"},
              {470, 360});
    MoveGroup(layout, {"Content/Progression", "Content/HeadLayer/PosHeadCollected"}, {-440, -270});
    // Retry wide on its own row, home, map and shop under it.
    // The bottom row stays above the banner strip, which is narrower than the gap
    // between home and shop but not than the buttons' ends.
    layout.Portrait("Content/retryGo", PortraitPlace::Moved({0, -630}).Size({600, 140}))
        .Portrait("Content/homeGo", PortraitPlace::Moved({-360, -780}))
        .Portrait(std::string("Content/") + OceanTutorial::kMapButtonName, PortraitPlace::Moved({0, -780}))
        .Portrait("Content/shopGo", PortraitPlace::Moved({360, -780}));
    // The heads on the blade follow it.
    EndGameV2* v = &view;
    layout.OnSwitch([v](bool) { v->LayOutHeads(); });
}

}  // namespace reef
