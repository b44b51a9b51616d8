/*
 * Decides when to ask for a rating and runs the star screen that asks. The pacing is a step
 * counter kept in the player prefs and cached: OfferIfDue calls IsShowRate, which spends a step
 * when it says yes, and then opens the screen. Show resets the stars, OnStarClicked records the
 * choice, and OnRateClicked reports it and marks the game as rated, which ends the prompts. Stars
 * go by their place in StarGroup and their two pictures by child name, so the builder and the
 * handlers must agree on both.
 */
#include "ui/rating/Rating.h"

#include <cmath>

#include "persistence/PlayerPrefsHelper.h"
#include "persistence/Settings.h"
#include "persistence/UserData.h"
#include "persistence/UserDataService.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "services/analytics/AnalyticService.h"
#include "services/rating/RatingService.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/kit/ScreenKit.h"
#include "ui/match/MatchUiKit.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "Rating";
class RatingHandler : public GUIHandlerBase {};

GameObject* ChildNamed(GameObject& go, const char* name) {
    for (size_t i = 0; i < go.childCount(); ++i)
        if (GameObject* c = go.GetChild(i); c->name == name) return c;
    return nullptr;
}
}  // namespace

// ---- pacing -------------------------------------------------------------------------

bool Rating::IsRated() {
    // Read from the prefs on first use, then kept; only a stored 1 counts as rated.
    if (!isRated_) isRated_ = PlayerPrefsHelper::GetInt(IsRatedKey, 0) == 1;
    return *isRated_;
}

void Rating::SetIsRated(bool value) {
    isRated_ = value;
    PlayerPrefsHelper::SetInt(IsRatedKey, value ? 1 : 0);
    PlayerPrefsHelper::Save();
}

int Rating::CurRateStep() {
    if (!curRateStep_) curRateStep_ = PlayerPrefsHelper::GetInt(CurRateStepKey, 0);
    return *curRateStep_;
}

void Rating::SetCurRateStep(int value) {
    curRateStep_ = value;
    PlayerPrefsHelper::SetInt(CurRateStepKey, value);
    PlayerPrefsHelper::Save();
}

// Makes the next read go back to the prefs; needed when they change by another way than the
// setters here.
void Rating::ResetCache() {
    isRated_.reset();
    curRateStep_.reset();
}

// Not a plain query: each yes stores the next step. The first prompt needs no level, the next
// three need levels 4, 6 and 8. A call moves one step at most, so an unrated level 10 player at
// step 0 gets a yes from four calls in a row, then none.
bool Rating::IsShowRate() {
    if (IsRated() || CurRateStep() > 3) return false;
    int step = CurRateStep();
    if (step == 0) {
        SetCurRateStep(1);
        return true;
    }
    UserDataService* users = UserDataService::Instance();
    const UserData* record = users ? users->userData() : nullptr;
    // Without user data the player counts as level 1, which holds back the level-bound steps.
    int level = record ? record->Level : 1;
    if (step == 1 && level >= 4) {
        SetCurRateStep(2);
        return true;
    }
    if (step == 2 && level >= 6) {
        SetCurRateStep(3);
        return true;
    }
    if (step == 3 && level >= 8) {
        SetCurRateStep(4);
        // The last prompt marks the game as rated whatever the player then does.
        SetIsRated(true);
        return true;
    }
    return false;
}

bool Rating::OfferIfDue() {
    // The remote switch first: with rating off, no prompt step is spent.
    if (!GameSession::Instance().FirebaseRemoteConfig.EnableRating || !IsShowRate()) return false;
    GUIManagerBase* gui = GUIManagerBase::Instance();
    return gui && gui->ShowGUI(GUIName::GUI_RatingHandler);
}

// ---- the screen ---------------------------------------------------------------------

bool Rating::Show(const GUIArgs& parameter) {
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        ui::Button* star = StarGroup[i];
        if (!star) continue;
        if (GameObject* off = ChildNamed(star->gameObject(), "inactive")) off->SetActive(true);
        if (GameObject* on = ChildNamed(star->gameObject(), "active")) on->SetActive(false);
        // If the same view is shown again, its buttons still hold the old listeners; without this
        // one tap would run OnStarClicked twice.
        star->onClick.RemoveAllListeners();
        int index = static_cast<int>(i);
        star->onClick.AddListener([this, index] { OnStarClicked(index); });
    }
    curStar = 0;
    if (rateButton) rateButton->interactable = false;
    return GUIBase::Show(parameter);
}

void Rating::OnStarClicked(int index) {
    curStar = index + 1;
    if (rateButton) rateButton->interactable = true;
    for (size_t i = 0; i < StarGroup.size(); ++i) {
        if (!StarGroup[i]) continue;
        // Tapping index 2 sets curStar to 3 and lights indexes 0 to 2; a lower star tapped later
        // darkens the rest again.
        bool lit = static_cast<int>(i) <= index;
        if (GameObject* on = ChildNamed(StarGroup[i]->gameObject(), "active")) on->SetActive(lit);
        if (GameObject* off = ChildNamed(StarGroup[i]->gameObject(), "inactive")) off->SetActive(!lit);
    }
}

void Rating::OnRateClicked() {
    if (curStar <= 0) return;  // the button is off until a star is chosen
    // Only five stars go on to the rating service; any count is logged and ends the prompts.
    if (curStar > 4) RatingService::Instance()->Rating(Settings::Current().Get("store_app_id"));
    AnalyticService::LogEvent("rating", {{"star", curStar}}, ANALYTIC_MODULE::FIREBASE);
    SetIsRated(true);
    OnCloseClicked();
}

// Closing alone leaves the rated mark as it is, so a later step can still ask.
void Rating::OnCloseClicked() {
    if (GUIManagerBase* gui = GUIManagerBase::Instance()) gui->HideGUI(GUIName::GUI_RatingHandler);
}

void Rating::OnBackKeyAndroid() { OnCloseClicked(); }

// ---- the template -------------------------------------------------------------------

namespace {
using namespace ui;

void DrawStar(UiPainter& p, const Affine2& w, const Rect& r, float a, Color fill, Color rim) {
    Vector2 c = r.center();
    float outer = std::min(r.width, r.height) * 0.5f, inner = outer * 0.45f;
    Vector2 pts[10];
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart from the top, outer and inner by turns. A 150 x 150 rect
        // gives an outer radius of 75 and an inner one of 33.75.
        float ang = 1.5707964f + static_cast<float>(i) * 0.62831853f;
        float rad = i % 2 == 0 ? outer : inner;
        pts[i] = c + Vector2{std::cos(ang), std::sin(ang)} * rad;
    }
    // A fan from the centre fills the star despite its notches, as each edge can be seen from
    // there; % 10 joins the last corner to the first.
    for (int i = 0; i < 10; ++i) p.Triangle(w, c, pts[i], pts[(i + 1) % 10], fill.WithAlpha(fill.a * a));
    for (int i = 0; i < 10; ++i) p.Line(w, pts[i], pts[(i + 1) % 10], outer * 0.08f, rim.WithAlpha(rim.a * a));
}
}  // namespace

void BuildRatingScreen(GameObject& root) {
    auto* view = root.AddComponent<Rating>();
    view->isCheckScale = false;
    Canvas& canvas = kit::ScreenCanvas(root, 35);
    GameObject& c = canvas.gameObject();
    kit::Backdrop(c, "Dim", true);
    GameObject& s = kit::SafeFrame(c).gameObject();
    Image& card = kit::Card(s, "Card", {1000, 700}, {0, -10});
    kit::TitleRibbon(card.gameObject(), "RATE THE GAME", 700, 340);
    Button& close = kit::CloseButton(card.gameObject());
    close.onClick.AddListener([view] { view->OnCloseClicked(); });
    hud::Label(card.gameObject(), "Message", "Tap a star to rate your dives!", 50, Color::White(), {900, 80}, {0, 170});

    for (int i = 0; i < 5; ++i) {
        // Centres lie 170 apart, at -340, -170, 0, 170 and 340, so the 160 wide touch areas leave
        // gaps of 10.
        Image& hit = CreateImage(card.gameObject(), "Star" + std::to_string(i + 1), Color::Clear(), {160, 160},
                                 {-340.0f + 170.0f * static_cast<float>(i), 0});
        auto* star = hit.gameObject().AddComponent<Button>();
        star->targetGraphic = &hit;
        Image& off = CreateImage(hit.gameObject(), "inactive", Color::Clear(), {150, 150});
        // The star pictures ignore touches so that these land on the clear square behind, the
        // button's own graphic.
        off.raycastTarget = false;
        off.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
            DrawStar(p, w, r, a, Color(0.05f, 0.12f, 0.28f, 0.8f), Color(0.6f, 0.8f, 1, 0.8f));
        };
        Image& on = CreateImage(hit.gameObject(), "active", Color::Clear(), {150, 150});
        on.raycastTarget = false;
        on.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
            DrawStar(p, w, r, a, Color(1, 0.82f, 0.15f), Color(0.6f, 0.3f, 0, 1));
        };
        on.gameObject().SetActive(false);
        // Pushed left to right: the place in this list is the index that Show binds to the star's
        // click.
        view->StarGroup.push_back(star);
    }
    Button& rate = kit::PrimaryButton(card.gameObject(), "RateButton", "RATE", kit::kGreen, {400, 130}, {0, -210});
    rate.onClick.AddListener([view] { view->OnRateClicked(); });
    view->rateButton = &rate;
}

void RegisterRatingScreen(Engine& engine) {
    // The handler names its template by the same kTemplate, so the two registrations must stay in
    // step.
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildRatingScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_RatingHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<RatingHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        return h;
    });
}

}  // namespace reef
