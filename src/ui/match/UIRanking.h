// The live ranking (screen slot GUI_RankingHandler): the five fish with the most
// points, top row first, crowns on the first three, the player's row lit up, and the
// player's own place underneath while it is outside the five.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "data/FishPoint.h"
#include "match/ui/IRankingPanel.h"
#include "gui/GUIBase.h"

namespace reef {

class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

// One row of the ranking panel.
class UIPlayerRanking : public Component {
public:
    std::optional<FishPoint> mFishPoint;
    ui::Text* UI_Name = nullptr;
    ui::Text* UI_Point = nullptr;
    GameObject* Crown = nullptr;  // rows that show a crown
    ui::Image* highlight = nullptr;
    // The name's column: a long name shrinks down to the smaller size, then is cut short
    // with an ellipsis, so it never runs into the points.
    float nameWidth = 170, nameFontSize = 30, nameMinFontSize = 22;

    // Shows the record, or clears the row.
    void Init(const FishPoint* mPoint);

    // Puts `name` into `label` within `width` canvas units: at `fontSize` when it fits,
    // else at the size that makes it fit (not below `minFontSize`), else at
    // `minFontSize` with as many leading characters as fit before an ellipsis.
    static void FitName(ui::Text& label, std::string_view name, float width, float fontSize, float minFontSize);
};

class UIRanking : public GUIBase, public IRankingPanel {
public:
    static constexpr int kPlayerId = 0;

    ui::CanvasGroup* UICanvas = nullptr;
    std::vector<UIPlayerRanking*> listRanking;
    GameObject* content = nullptr;
    // The player's own place when it is not among the rows.
    GameObject* ownRow = nullptr;
    ui::Text* ownRank = nullptr;
    ui::Text* ownPoint = nullptr;

    bool Show(const GUIArgs& parameter) override;
    void SetShown(bool shown) override;
    void SetInputAlpha(float alpha) override;
    void UpdateRanking(std::span<const FishPoint> top) override;
    // Shows the player's place and points below the rows (rank 0 or inside them: hidden).
    void ShowOwnRank(int rank, int points);

private:
    int shownOwnRank_ = -1, shownOwnPoint_ = -1;
};

void RegisterRankingScreen(Engine& engine);
void BuildRankingScreen(GameObject& root);

}  // namespace reef
