// The end screen's template ("EndGameV2") and its registration in the end-game slots.
#include <cmath>

#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/endgame/EndGamePortrait.h"
#include "ui/endgame/EndGameV2.h"
#include "ui/match/MatchUiKit.h"
#include "ui/ocean/OceanTutorial.h"
#include "ui/popups/PopupKit.h"

namespace reef {

namespace {
// One name ties the screen together: RegisterEndGameScreen files the builder under it and
// MakeHandler asks for the same string. If the two differed, the slot would name a template that
// was never registered.
constexpr const char* kTemplate = "EndGameV2";

using namespace ui;

Image& Card(GameObject& parent, const char* name, Vector2 size, Vector2 pos) {
    Image& card = hud::Plate(parent, name, size, {0.5f, 0.5f}, pos, 40);
    return card;
}

// Both banners are built up front at the same size and place, 420 above the content's centre, and
// EndGameV2::Show turns on the one that fits the result. The win variant also gets rays and a pair
// of twinkling stars.
GameObject& Banner(GameObject& parent, const char* name, const char* title, Color color, bool win) {
    GameObject& go = CreateElement(parent, name).gameObject();
    RectOf(go).sizeDelta = {1000, 220};
    RectOf(go).anchoredPosition = {0, 420};
    if (win) popup::Rays(go, 760, {0, 0}, Color(1, 0.85f, 0.3f, 0.55f));
    Text& t = popup::Ribbon(go, title, color, 820, {0, 0});
    t.fontSize = 96;
    if (win) {
        // Stars either side of the ribbon.
        Image& stars = CreateImage(go, "Stars", Color::Clear(), {1100, 220});
        stars.raycastTarget = false;
        // The painter captures nothing, so it can outlive this function. It reads the unscaled
        // clock on each paint, which keeps the stars moving even when game time is stopped.
        stars.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
            float tw = Time::unscaledTime();
            for (int i = 0; i < 2; ++i) {
                float side = i == 0 ? -1.0f : 1.0f;
                // With the 1100 wide image the stars sit 495 to each side of the centre (1100 *
                // 0.45), clear of the ribbon, whose half width is 410.
                Vector2 c{r.center().x + side * r.width * 0.45f, r.center().y + 10};
                // The radius swings 12% around 48, from about 42 to 54. Adding i shifts the second
                // star by one radian, so the two don't swell in step.
                float s = 48 * (1 + 0.12f * std::sin(tw * 5 + static_cast<float>(i)));
                Vector2 pts[10];
                for (int k = 0; k < 10; ++k) {
                    // Ten corners, 36 degrees apart, starting straight up. Even corners are the
                    // tips at the full radius and odd ones the notches at 45% of it, which gives
                    // five points.
                    float ang = 1.5707963f + static_cast<float>(k) * 0.6283185f;
                    float rr = k % 2 == 0 ? s : s * 0.45f;
                    pts[k] = c + Vector2{std::cos(ang), std::sin(ang)} * rr;
                }
                // A fan from the centre fills the star although its outline is not convex. The
                // modulo joins corner 9 back to corner 0 and closes the last wedge.
                for (int k = 0; k < 10; ++k) p.Triangle(w, c, pts[k], pts[(k + 1) % 10], Color(1, 0.86f, 0.2f, a));
            }
        };
    }
    go.AddComponent<Pulse>()->amount = 0.025f;
    return go;
}

// Builds the landscape tree under the root, then hands the view raw pointers to the elements it
// updates. The view doesn't create these elements itself, so a new one must also be wired in the
// block at the end.
void BuildEndGame(GameObject& root) {
    // The view comes first because the button callbacks below capture its pointer by value. Its
    // fields are still null at that point, which is fine since the callbacks read them on a press,
    // after the wiring.
    auto* view = root.AddComponent<EndGameV2>();
    GameObject& c = popup::Screen(root, 50, 0.78f);
    GameObject& content = CreateElement(c, "Content").gameObject();
    RectOf(content).sizeDelta = {1920, 1080};

    view->winGo = &Banner(content, "Win", "VICTORY!", popup::kOrange, true);
    view->gameoverGo = &Banner(content, "GameOver", "GAME OVER", Color(0.55f, 0.2f, 0.65f), false);

    // The player's fish with its blade, and the match's kills and rank.
    Image& fishCard = Card(content, "FishCard", {760, 600}, {-470, 40});
    GameObject& pos = CreateElement(content, "PosClone").gameObject();
    RectOf(pos).anchoredPosition = {-520, 110};
    popup::Rays(pos, 520, {0, 0}, Color(0.6f, 0.9f, 1, 0.35f));
    Image& fish = CreateImage(pos, "Fish", Color::Clear(), {400, 260});
    fish.raycastTarget = false;
    // The blade hangs from the content and not from PosClone. EndGameV2 takes its anchored
    // position as the place for heads on HeadLayer, so both must count from the same centre; under
    // PosClone the heads would be offset.
    Image& blade = CreateImage(content, "Blade", Color::Clear(), {260, 120}, {-250, 120});
    blade.raycastTarget = false;
    (void)fishCard;
    Text& killsLabel = hud::Label(content, "KillsLabel", "KILLS", 40, Color(0.75f, 0.9f, 1), {300, 60}, {-640, -120});
    killsLabel.bold = false;
    Text& kills = hud::Label(content, "Kills", "0", 84, hud::kYellow, {300, 100}, {-640, -190});
    Text& rankLabel = hud::Label(content, "RankLabel", "RANK", 40, Color(0.75f, 0.9f, 1), {300, 60}, {-300, -120});
    rankLabel.bold = false;
    Text& rank = hud::Label(content, "Rank", "#1", 84, Color::White(), {300, 100}, {-300, -190});

    // The progression panel.
    Image& prog = Card(content, "Progression", {820, 600}, {440, 40});
    GameObject& p = prog.gameObject();
    // This group fills the card, so its children are placed from the card's centre. Show can hide
    // the whole step display through it while the card, the reward button and the "ALL UNLOCKED!"
    // text stay separate.
    GameObject& heads = CreateElement(p, "FishHeadContent").gameObject();
    RectOf(heads).Stretch();
    Text& title = hud::Label(heads, "Title", "NEW HERO", 58, hud::kYellow, {700, 80}, {0, 240});
    Text& step = hud::Label(heads, "Step", "STEP 1", 34, Color(0.75f, 0.9f, 1), {400, 50}, {0, 185});
    step.bold = false;
    popup::Rays(heads, 420, {0, 60}, Color(1, 0.9f, 0.5f, 0.45f));
    Image& fishItem = CreateImage(heads, "FishItem", Color::Clear(), {340, 220}, {0, 60});
    fishItem.raycastTarget = false;
    // It shares its place with FishItem. ShowCurrentStep activates the picture that fits the
    // step's type, so the two are not meant to be visible together.
    Image& gloveItem = CreateImage(heads, "GloveItem", Color::Clear(), {300, 200}, {0, 60});
    gloveItem.raycastTarget = false;
    Image& lock = CreateImage(heads, "Lock", Color::Clear(), {90, 100}, {130, -20});
    lock.raycastTarget = false;
    // The lower 60% of the rect is the body and the shackle rises from there to 85%. At 90 by 100
    // the posts stand at 22.5 and 67.5 from the left. The body is painted after the shackle, so it
    // covers the lower ends of the thick lines.
    lock.art = [](UiPainter& pa, const Affine2& w, const Rect& r, float a) {
        Rect body{r.x, r.y, r.width, r.height * 0.6f};
        pa.Line(w, {r.x + r.width * 0.25f, r.y + r.height * 0.6f}, {r.x + r.width * 0.25f, r.y + r.height * 0.85f}, 12,
                Color(0.8f, 0.82f, 0.88f, a));
        pa.Line(w, {r.x + r.width * 0.75f, r.y + r.height * 0.6f}, {r.x + r.width * 0.75f, r.y + r.height * 0.85f}, 12,
                Color(0.8f, 0.82f, 0.88f, a));
        pa.Line(w, {r.x + r.width * 0.25f, r.y + r.height * 0.85f}, {r.x + r.width * 0.75f, r.y + r.height * 0.85f}, 12,
                Color(0.8f, 0.82f, 0.88f, a));
        pa.RoundedRect(w, body, 12, Color(0.95f, 0.65f, 0.1f, a), Color(1, 0.85f, 0.3f, a));
        pa.Circle(w, body.center(), 9, Color(0.3f, 0.15f, 0, a), 12);
    };
    Slider& bar = popup::Bar(heads, "Bar", {600, 56}, {30, -110}, popup::kOrange);
    // The bar runs from -270 to 330 and this icon from -348 to -252, so it overlaps the bar's left
    // end by 18 and reads as its cap. The burst below uses the same centre.
    Image& icon = CreateImage(heads, "HeadIcon", Color::Clear(), {96, 96}, {-300, -110});
    icon.raycastTarget = false;
    icon.art = [](UiPainter& pa, const Affine2& w, const Rect& r, float a) { popup::DrawHead(pa, w, r, a, Color(1, 0.6f, 0.2f)); };
    Text& count = hud::Label(bar.gameObject(), "Count", "0/0", 38, Color::White(), {400, 56});
    Text& plus = hud::Label(heads, "Plus", "+0", 52, popup::kGreen, {200, 70}, {300, -40});
    auto* burst = CreateElement(heads, "HeadBurst").gameObject().AddComponent<SparkBurst>();
    RectOf(burst->gameObject()).sizeDelta = {260, 260};
    RectOf(burst->gameObject()).anchoredPosition = {-300, -110};
    GameObject& unlockDesc = CreateElement(p, "UnlockDescription").gameObject();
    Text& desc = hud::Label(unlockDesc, "Text", "Collect heads to unlock!", 34, Color(0.85f, 0.95f, 1), {700, 50}, {0, -175});
    desc.bold = false;
    GameObject& finished = CreateElement(p, "FinishAllProgress").gameObject();
    hud::Label(finished, "Text", "ALL UNLOCKED!", 64, hud::kYellow, {700, 100}, {0, 40});
    // Off until Show decides that there is no step left to display; otherwise it would overlap the
    // step's picture.
    finished.SetActive(false);

    Button& reward = popup::CandyButton(p, "rewardGo", "x2 HEADS", popup::kBlue, {440, 120}, {0, -250}, true);
    reward.gameObject().AddComponent<Pulse>();
    reward.onClick.AddListener([view] { view->OnClickDoubleReward(); });

    // The heads fly on a layer over both cards, in the content's coordinates.
    GameObject& layer = CreateElement(content, "HeadLayer").gameObject();
    RectOf(layer).sizeDelta = {1920, 1080};
    GameObject& target = CreateElement(layer, "PosHeadCollected").gameObject();
    // This is the card's position plus HeadIcon's inside it, (140, -70), so the heads land on the
    // icon. Moving the card or the icon in this layout means changing these numbers too.
    RectOf(target).anchoredPosition = {440 - 300, 40 - 110};

    // Home, retry, shop, and the ocean map. Scripts press them by these names; the map
    // button shares its name with fish selection's, where the ocean walk looks for it.
    Button& home = popup::CandyButton(content, "homeGo", "HOME", popup::kGrey, {300, 120}, {-420, -340});
    home.onClick.AddListener([view] { view->OnClickHome(); });
    Button& retry = popup::CandyButton(content, "retryGo", "RETRY", popup::kGreen, {440, 140}, {0, -340});
    retry.gameObject().AddComponent<Pulse>()->amount = 0.04f;
    retry.onClick.AddListener([view] { view->OnClickPlayAgain(); });
    Button& shop = popup::CandyButton(content, "shopGo", "SHOP", popup::kOrange, {300, 120}, {420, -340});
    shop.onClick.AddListener([view] { view->OnClickShop(); });
    Button& map = popup::CandyButton(content, OceanTutorial::kMapButtonName, "MAP", popup::kBlue, {220, 100}, {780, -340});
    map.onClick.AddListener([view] { view->OnMapOceanClicked(); });

    view->numberKilled = &kills;
    view->numberCurRanking = &rank;
    view->PosClone = &pos;
    view->cloneFishImage = &fish;
    view->cloneBladeImage = &blade;
    view->homeGo = &home.gameObject();
    view->retryGo = &retry.gameObject();
    view->shopGo = &shop.gameObject();
    // Show rewrites this label to "NEW GAME" after a win and "RETRY" after a loss, so it needs the
    // text inside the button and not just the button.
    view->retryTxt = retry.gameObject().GetComponentInChildren<Text>(true);
    view->rewardGo = &reward.gameObject();
    view->headLayer = &layer;
    view->posHeadCollected = &target;
    view->fishImgCurrentProgress = &fishItem;
    view->gloveImgCurrentProgress = &gloveItem;
    view->sliderProgress = &bar;
    view->txtProgress = &count;
    view->txtNumberHeadDouble = &plus;
    view->particleHeadCollected = burst;
    view->TitleProgress = &title;
    view->NoProgress = &step;
    view->FinishAllProgress = &finished;
    view->FishHeadContent = &heads;
    view->UnlockDescription = &unlockDesc;
    view->LockIconProgress = &lock.gameObject();
    view->mapButton = &map;
    // Comes last, when the elements exist and the view's pointers are set, because the portrait
    // arrangement is handed the view to work from.
    PortraitEndGame(*view, c);
}

GUIHandlerBase* MakeHandler(GameObject& slot) {
    auto* h = slot.AddComponent<EndGameV2Handler>();
    h->guiTemplate.name = kTemplate;
    h->guiName = kTemplate;
    h->processBackKey = false;
    return h;
}
}  // namespace

// Registers the two halves of the screen: the template that builds its tree and the factory that
// equips its slot. The lambda and the factory hold no state, so nothing here has to stay alive for
// them.
void RegisterEndGameScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildEndGame(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_EndGameV2Handler, MakeHandler);
}

}  // namespace reef
