/*
 * Shows the best five of the match in a panel at the top right, with an extra row for the player
 * when they rank below those five. UpdateRanking hands one entry, or null, to each row; a row
 * compares it with its own copy and rewrites its labels only on a change. Names too long for their
 * column are shrunk and then cut by FitName. Show empties the rows and hides the extra one before
 * a new match. BuildRankingScreen creates the widgets and adds the rows from top to bottom, the
 * order UpdateRanking counts on.
 */
#include "ui/match/UIRanking.h"

#include <cmath>

#include "match/GamePlayManager.h"
#include "match/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/system/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/match/MatchUiKit.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "UIRanking";
// The panel's height follows from this number, but the title "TOP 5" and the "#6" of the own row
// are written out by hand and have to change with it.
constexpr int kRows = 5;
const Color kPlayerRow(1, 0.75f, 0.15f, 0.45f);

class RankingHandler : public GUIHandlerBase {};

// Keeps the landscape and portrait layouts at the same size (the short side is 1080).
class RankingScaler : public Component {
public:
    ui::CanvasScaler* scaler = nullptr;

protected:
    void Update() override {
        DeviceInfo* device = DeviceInfo::Current();
        // Without a device the scaler keeps the landscape setup it was built with.
        if (!device || !scaler) return;
        Vector2Int s = device->screenSize();
        bool portrait = s.y > s.x;
        scaler->referenceResolution = portrait ? Vector2{1080, 1920} : Vector2{1920, 1080};
        scaler->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    }
};
}  // namespace

void UIPlayerRanking::Init(const FishPoint* mPoint) {
    // An entry counts as changed when the row was empty or when its id, points or name differ;
    // null counts only if the row was filled. An unchanged row thus skips the text measuring in
    // FitName.
    bool changed = mPoint ? (!mFishPoint || mFishPoint->fID != mPoint->fID || mFishPoint->fPoint != mPoint->fPoint ||
                             mFishPoint->FishName != mPoint->FishName)
                          : mFishPoint.has_value();
    if (!changed) return;
    // A copy, not the pointer, so the next comparison does not depend on the caller's list still
    // being there.
    if (mPoint) mFishPoint = *mPoint;
    else mFishPoint.reset();
    if (UI_Name) {
        if (mPoint) FitName(*UI_Name, mPoint->FishName, nameWidth, nameFontSize, nameMinFontSize);
        else UI_Name->text.clear();
    }
    if (UI_Point) UI_Point->text = mPoint ? text::Format("{0}", mPoint->fPoint) : std::string();
    if (Crown) Crown->SetActive(mPoint != nullptr);
    if (highlight) highlight->color = mPoint && mPoint->fID == UIRanking::kPlayerId ? kPlayerRow : Color::Clear();
}

void UIPlayerRanking::FitName(ui::Text& label, std::string_view name, float width, float fontSize, float minFontSize) {
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026
    // A minimum above the normal size would enlarge a long name instead of shrinking it.
    minFontSize = std::min(minFontSize, fontSize);
    label.fontSize = fontSize;
    label.text.assign(name);
    float w = label.PreferredSize().x;
    if (w <= width) return;
    // Glyph widths follow the size, so one step finds the size that fits; sizes are
    // whole pixels when drawn, hence the floor.
    label.fontSize = std::max(minFontSize, std::floor(fontSize * width / w));
    if (label.PreferredSize().x <= width) return;
    label.fontSize = minFontSize;
    // Still too long at the smallest size: drop whole characters (never half of a
    // UTF-8 sequence) from the end until the rest and the ellipsis fit.
    size_t keep = name.size();
    while (keep > 0) {
        // Bytes of the form 10xxxxxx continue a character, so the step goes on back to its first
        // byte. In "abé", 4 bytes long, keep goes from 4 to 3, a continuation byte, and on to 2,
        // which leaves "ab".
        do --keep;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80);
        // Trailing spaces and underscores would hang before the dots.
        size_t end = keep;
        while (end > 0 && (name[end - 1] == ' ' || name[end - 1] == '_')) --end;
        label.text.assign(name.substr(0, end));
        label.text += kEllipsis;
        if (label.PreferredSize().x <= width) return;
    }
    // Reached when not even the ellipsis fits the column; it is shown anyway.
    label.text.assign(kEllipsis);
}

bool UIRanking::Show(const GUIArgs& parameter) {
    // Rows filled in the last match are emptied, and rank 0 hides the player's own row.
    for (UIPlayerRanking* row : listRanking) row->Init(nullptr);
    ShowOwnRank(0, 0);
    SetShown(true);
    return GUIBase::Show(parameter);
}

void UIRanking::SetShown(bool shown) {
    if (content) content->SetActive(shown);
}

void UIRanking::SetInputAlpha(float alpha) {
    if (UICanvas) UICanvas->alpha = alpha;
}

void UIRanking::UpdateRanking(std::span<const FishPoint> top) {
    bool playerInRows = false;
    for (size_t i = 0; i < listRanking.size(); ++i) {
        // Places past the end of a short list get null, which empties their rows; entries beyond
        // the last row are not shown.
        const FishPoint* p = i < top.size() ? &top[i] : nullptr;
        if (p && p->fID == kPlayerId) playerInRows = true;
        listRanking[i]->Init(p);
    }
    GamePlayManager* gm = GamePlayManager::Instance;
    // The player appears in one place at a time: the own row is hidden as soon as one of the five
    // rows holds them, or when there is no player to ask about.
    if (playerInRows || !gm || !gm->Player) ShowOwnRank(0, 0);
    else ShowOwnRank(gm->PlayerRanking, gm->Player->Data.Point);
}

void UIRanking::ShowOwnRank(int rank, int points) {
    // With five rows, rank 6 is the first to show. Rank 0, which callers pass to hide the row,
    // fails the same test.
    bool show = rank > static_cast<int>(listRanking.size());
    if (ownRow) ownRow->SetActive(show);
    if (!show) return;
    if (ownRank && rank != shownOwnRank_) ownRank->text = text::Format("#{0}", rank);
    if (ownPoint && points != shownOwnPoint_) ownPoint->text = text::Format("{0}", points);
    // Updated together with the labels and left alone while the row is hidden, so these values
    // keep matching the text already there.
    shownOwnRank_ = rank;
    shownOwnPoint_ = points;
}

void BuildRankingScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<UIRanking>();
    view->isCheckScale = false;
    // Order 21 puts the ranking just under the HUD's canvas at 22.
    Canvas& canvas = CreateCanvas(root, "Canvas", 21, {1920, 1080}, 1);
    auto* fit = canvas.gameObject().AddComponent<RankingScaler>();
    fit->scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    RectTransform& content = CreateElement(canvas.gameObject(), "Content");
    content.Stretch();
    view->content = &content.gameObject();
    view->UICanvas = content.gameObject().AddComponent<CanvasGroup>();
    view->UICanvas->blocksRaycasts = false;  // the ranking never takes a touch
    RectTransform& safe = CreateElement(content.gameObject(), "SafeArea");
    safe.Stretch();
    safe.gameObject().AddComponent<SafeAreaFitter>();

    constexpr float kRowH = 54, kWidth = 400;
    Image& panel = hud::Plate(safe.gameObject(), "RankingPanel", {kWidth, 86 + kRowH * kRows}, {1, 1}, {-24, -24}, 30);
    hud::Label(panel.gameObject(), "Title", "TOP 5", 36, hud::kYellow, {kWidth, 50}, {0, (86 + kRowH * kRows) / 2 - 36});
    static const char* kCrowns[3] = {"crown_1", "crown_2", "crown_3"};
    for (int i = 0; i < kRows; ++i) {
        // Offsets run from the panel's centre. The panel is 86 + 54 * 5 = 356 high, so the first
        // row sits at 178 - 80 - 27 + 4 = 75 and the fifth at 75 - 216 = -141, each 48 high with a
        // gap of 6.
        float y = (86 + kRowH * kRows) / 2 - 80 - kRowH * static_cast<float>(i) - kRowH / 2 + 4;
        Image& rowBg = CreateImage(panel.gameObject(), "Row" + std::to_string(i + 1), Color::Clear(), {kWidth - 24, kRowH - 6},
                                   {0, y});
        rowBg.cornerRadius = 16;
        rowBg.raycastTarget = false;
        auto* row = rowBg.gameObject().AddComponent<UIPlayerRanking>();
        row->highlight = &rowBg;
        Text& rank = hud::Label(rowBg.gameObject(), "Rank", std::to_string(i + 1), 32, Color::White(), {44, kRowH}, {-150, 0});
        (void)rank;
        // The first three places get a crown; in the others Crown stays null, which
        // UIPlayerRanking::Init checks.
        if (i < 3) {
            Image& crown = CreateImage(rowBg.gameObject(), "Crown", Color::Clear(), {40, 34}, {-112, 2});
            crown.artKey = kCrowns[i];
            crown.raycastTarget = false;
            row->Crown = &crown.gameObject();
        }
        // The name's column runs from after the crown to short of the widest points.
        Text& name = hud::Label(rowBg.gameObject(), "UI_Name", "", row->nameFontSize, Color::White(),
                                {row->nameWidth, kRowH}, {-84 + row->nameWidth / 2, 0});
        name.alignment = TextAnchor::MiddleLeft;
        row->UI_Name = &name;
        Text& point = hud::Label(rowBg.gameObject(), "UI_Point", "", 30, hud::kYellow, {90, kRowH}, {140, 0});
        point.alignment = TextAnchor::MiddleRight;
        row->UI_Point = &point;
        view->listRanking.push_back(row);
    }
    // The offset adds the panel's own 24 from the top, its height of 356 and a gap of 10, so this
    // row stays right below the panel if kRows changes.
    Image& own = hud::Plate(safe.gameObject(), "OwnRank", {kWidth, 62}, {1, 1}, {-24, -24 - (86 + kRowH * kRows) - 10}, 24);
    own.color = Color(0.45f, 0.28f, 0.02f, 0.8f);
    own.gradientColor = Color(0.75f, 0.5f, 0.08f, 0.85f);
    Text& ownRank = hud::Label(own.gameObject(), "Rank", "#6", 32, Color::White(), {90, 56}, {-140, 0});
    Text& ownName = hud::Label(own.gameObject(), "Name", "You", 30, Color::White(), {160, 56}, {-10, 0});
    (void)ownName;
    Text& ownPoint = hud::Label(own.gameObject(), "Point", "0", 30, hud::kYellow, {90, 56}, {140, 0});
    ownPoint.alignment = TextAnchor::MiddleRight;
    own.gameObject().SetActive(false);
    view->ownRow = &own.gameObject();
    view->ownRank = &ownRank;
    view->ownPoint = &ownPoint;
}

void RegisterRankingScreen(Engine& engine) {
    // The name given here must equal the one set on the handler below, since that is how the slot
    // finds this screen.
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildRankingScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_RankingHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<RankingHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef
