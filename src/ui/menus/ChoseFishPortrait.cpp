#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/GridListView.h"
#include "platform/ui/RectTransform.h"
#include "ui/ads/BannerStrip.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/GUI_ShopController.h"
#include "ui/menus/GUI_ShopItem.h"
#include "ui/menus/MenuPortrait.h"
#include "ui/menus/OrientationLayout.h"

namespace reef::menu {

using ui::GridListView;
using ui::RectTransform;

namespace {
// Where the preview stands upright: big in the middle of the selection view, small
// over the grid in the shop.
constexpr Vector2 kHome{0, 80}, kShop{0, 690};
constexpr float kHomeSize = 1.2f, kShopSize = 0.6f;

// The shop's cells upright: two columns of larger cells instead of three.
constexpr int kColumns = 2;
constexpr float kCellScale = 1.3f, kCellGap = 40;
constexpr float kShopWidth = 1040, kGridInset = 30;  // the panel, and its grid's margin

// Glides the preview between its upright places, after the view's own (landscape) glide
// has run, so the view's code keeps working unchanged.
class PortraitPreview : public Component {
public:
    ChoseFish* view = nullptr;
    OrientationLayout* layout = nullptr;

protected:
    void OnEnable() override { placed_ = false; }
    void LateUpdate() override {
        if (!view || !layout || !layout->portrait() || !view->previewHolder) {
            placed_ = false;
            return;
        }
        bool shop = view->shopShown();
        Vector2 target = shop ? kShop : kHome;
        float size = shop ? kShopSize : kHomeSize;
        if (!placed_) {
            at_ = target;
            scale_ = size;
            placed_ = true;
        }
        float k = 1 - std::exp(-Time::unscaledDeltaTime() * 10);
        at_ = Vector2::Lerp(at_, target, k);
        scale_ += (size - scale_) * k;
        view->previewHolder->anchoredPosition = at_;
        view->previewHolder->gameObject().localScale = Vector3(scale_, scale_, 1);
    }

private:
    bool placed_ = false;
    Vector2 at_;
    float scale_ = 1;
};

struct GridLook {
    Vector2 spacing;
    int columns = 3;
    float paddingLeft = 0, paddingBottom = 0;
};

void ScaleCells(GridListView& grid, float scale) {
    RectTransform* content = nullptr;
    if (GameObject* viewport = &grid.gameObject(); viewport->childCount() > 0)
        content = viewport->GetChild(0)->GetComponent<RectTransform>();
    if (!content) return;
    for (size_t i = 0; i < content->gameObject().childCount(); ++i)
        content->gameObject().GetChild(i)->localScale = Vector3(scale, scale, 1);
}

// Switches a shop grid between its built look and two columns of larger cells; cells
// made later take the scale of the orientation they are made in.
void PortraitGrid(OrientationLayout& layout, GridListView& grid) {
    const GridLook built{grid.spacing, grid.columns, grid.paddingLeft, grid.paddingBottom};
    auto make = grid.createCell;
    OrientationLayout* l = &layout;
    grid.createCell = [make, l](RectTransform& parent) -> GameObject* {
        GameObject* cell = make ? make(parent) : nullptr;
        if (cell && l->portrait()) cell->localScale = Vector3(kCellScale, kCellScale, 1);
        return cell;
    };
    GridListView* g = &grid;
    layout.OnSwitch([g, built](bool portrait) {
        const Vector2 cell = g->cellSize;
        if (portrait) {
            // Cells scale about their top-left corner, so the spacing takes the growth.
            g->columns = kColumns;
            g->spacing = {cell.x * (kCellScale - 1) + kCellGap, cell.y * (kCellScale - 1) + kCellGap};
            float width = kColumns * cell.x * kCellScale + (kColumns - 1) * kCellGap;
            float view = kShopWidth - 2 * kGridInset;
            g->paddingLeft = std::max(built.paddingLeft, (view - width) / 2);
            g->paddingBottom = built.paddingBottom + cell.y * (kCellScale - 1);
        } else {
            g->columns = built.columns;
            g->spacing = built.spacing;
            g->paddingLeft = built.paddingLeft;
            g->paddingBottom = built.paddingBottom;
        }
        ScaleCells(*g, portrait ? kCellScale : 1);
        g->RefreshAll();
    });
}
}  // namespace

void PortraitChoseFish(ChoseFish& view, GameObject& canvas) {
    OrientationLayout& layout = PortraitLayoutOf(canvas);
    const float bottom = ads::kBannerStripHeight;
    using P = PortraitPlace;

    // Across the top: the name and the ladder step on the left, settings on the right,
    // the oceans (and the web build's buttons) on a second row.
    layout.Portrait("ChoseFishCanvas/YourNameInput", P::At({0, 1}, {30, -40}))
        .Portrait("ChoseFishCanvas/Rank", P::At({0, 1}, {610, -40}))
        .Portrait("ChoseFishCanvas/SettingButton", P::At({1, 1}, {-30, -36}))
        .Portrait("ChoseFishCanvas/MapButton", P::At({1, 1}, {-30, -180}))
        .Portrait("ChoseFishCanvas/btnCreateShortcut", P::At({0, 1}, {30, -190}))
        .Portrait("ChoseFishCanvas/btnInviteFriend", P::At({0, 1}, {390, -190}))
        // The fish's name and skill under the top rows, the notice over the skill.
        .Portrait("ChoseFishCanvas/FishName", P::At({0.5f, 1}, {0, -330}))
        .Portrait("ChoseFishCanvas/Skill", P::At({0.5f, 1}, {0, -450}))
        .Portrait("ChoseFishCanvas/PopupUnlock", P::At({0.5f, 1}, {0, -440}).Scale(0.88f))
        // The arrows beside the big preview, the lock under it.
        .Portrait("ChoseFishCanvas/PrevFishButton", P::Moved({-440, kHome.y}))
        .Portrait("ChoseFishCanvas/NextFishButton", P::Moved({440, kHome.y}))
        .Portrait("ChoseFishCanvas/FishLock", P::Moved({0, -195}))
        // What can be unlocked, small at the left edge under the arrow.
        .Portrait("ChoseFishCanvas/CanUnlock", P::At({0, 0.5f}, {16, -230}).Scale(0.7f))
        // The blade row and its lock above the two wide buttons, which sit above the
        // banner strip.
        .Portrait("ChoseFishCanvas/BladeRow", P::At({0.5f, 0}, {0, bottom + 300}))
        .Portrait("ChoseFishCanvas/BladeLock", P::At({0.5f, 0}, {0, bottom + 440}))
        .Portrait("ChoseFishCanvas/OpenShopButton", P::At({0, 0}, {40, bottom + 50}).Scale(1.15f))
        .Portrait("ChoseFishCanvas/PlayHolder", P::At({1, 0}, {-40, bottom + 36}).Scale(1.2f))
        // The shop: the panel fills the lower part, the hint at the top over the preview.
        .Portrait("ShopCanvas/ShopPanel", P::At({0.5f, 0}, {0, bottom + 30}).Size({kShopWidth, 1280}))
        .Portrait("ShopCanvas/Hint", P::At({0.5f, 1}, {0, -36}));

    if (GUI_ShopController* shop = view.shopController) {
        if (shop->fishShop) PortraitGrid(layout, *shop->fishShop);
        if (shop->bladeShop) PortraitGrid(layout, *shop->bladeShop);
    }

    auto* preview = canvas.AddComponent<PortraitPreview>();
    preview->view = &view;
    preview->layout = &layout;
}

}  // namespace reef::menu
