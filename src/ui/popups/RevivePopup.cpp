/*
 * Runs the revive question as a small state machine over a countdown. Show copies the caller's
 * record and starts the clock, Update advances it, and Refresh turns the elapsed time into the
 * bar, the number and the skip button. The question ends once, guarded by answered_: a watched
 * video calls OnRevive, while a skip press, the end of the countdown, a failed video or a lacking
 * ads manager goes through OnClickSkip. BuildReviveScreen makes the widgets and hands them to the
 * view.
 */
#include "ui/popups/RevivePopup.h"

#include <cmath>

#include "data/GameConfigManager.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "match/MatchRules.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "services/ads/AdsMAXManager.h"
#include "services/audio/AudioController.h"
#include "ui/match/MatchUiKit.h"
#include "ui/popups/PopupKit.h"
#include "ui/popups/PopupPortrait.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "RevivePopup";

void HideSelf() {
    if (GUIManagerBase::IsInstanceValid()) GUIManagerBase::Instance()->HideGUI(GUIName::GUI_ReviveHandler);
}
}  // namespace

bool RevivePopup::Show(const GUIArgs& parameter) {
    const Data* d = GUIArg<Data>(parameter, 0);
    // The record is copied because its callbacks run after this call has returned. Without one the
    // answers report to nobody and just close the popup.
    data = d ? std::optional<Data>(*d) : std::nullopt;
    if (btnRevive) btnRevive->gameObject().SetActive(true);
    if (btnSkip) btnSkip->gameObject().SetActive(false);
    const GamePlayConfig& config = GameConfigManager::Instance()->GamePlayConfig;
    // Refresh divides by Countdown, so a zero or negative setting is raised to a tenth of a
    // second.
    Countdown = std::max(0.1f, config.TimeoutRevive);
    CountdownSkip = config.TimetoSkipRevive;
    answered_ = false;
    StartCountdown();
    return GUIBase::Show(parameter);
}

void RevivePopup::StartCountdown() {
    curCountdown = 0;
    paused_ = false;
    running_ = true;
    // No count starts at -1, so the Refresh below writes the number even if the last showing ended
    // on the same one.
    shownSeconds_ = -1;
    if (sliderCountdown) sliderCountdown->SetValue(1);
    Refresh();
}

bool RevivePopup::skipShown() const { return btnSkip && btnSkip->gameObject().activeSelf(); }

void RevivePopup::Refresh() {
    if (sliderCountdown) sliderCountdown->SetValue(1 - curCountdown / Countdown);
    // Counts whole seconds down from the truncated Countdown: with 5, an elapsed 0.4 shows 5, 1.2
    // shows 4, and 5 shows 0.
    int left = static_cast<int>(Countdown) - static_cast<int>(std::floor(curCountdown));
    if (left != shownSeconds_) {
        shownSeconds_ = left;
        if (txtCountdown) txtCountdown->text = text::Format("{0}", left);
        if (tickBurst && curCountdown > 0) tickBurst->Play();
    }
    // Update caps the elapsed time at Countdown, so a CountdownSkip of that length or more does
    // not bring the button up here.
    if (curCountdown > CountdownSkip && btnSkip && !btnSkip->gameObject().activeSelf()) btnSkip->gameObject().SetActive(true);
}

void RevivePopup::Update() {
    GUIBase::Update();
    if (!running_ || paused_) return;
    // Capped so that the bar and the ring end exactly at empty and not below.
    curCountdown = std::min(Countdown, curCountdown + Time::deltaTime());
    Refresh();
    if (curCountdown >= Countdown) {
        running_ = false;
        if (sliderCountdown) sliderCountdown->SetValue(0);
        OnClickSkip();
    }
}

void RevivePopup::OnClickSkip() {
    if (answered_) return;
    // Set before the callback, so a second press or a late video result finds the question closed.
    answered_ = true;
    running_ = false;
    if (data && data->OnSkip) data->OnSkip();
    HideSelf();
}

void RevivePopup::OnClickRevive() {
    if (answered_) return;
    // Gives a way out while the countdown stands still: with paused_ set, time can no longer end
    // the question.
    if (btnSkip) btnSkip->gameObject().SetActive(true);
    paused_ = true;
    if (AudioController* audio = MatchRules::FindExisting<AudioController>()) audio->PlaySFX("bladeUpgrade");
    AdsMAXManager* ads = MatchRules::FindExisting<AdsMAXManager>();
    if (!ads) {
        OnClickSkip();
        return;
    }
    ads->ShowRewardVideoAds("Revive", [this](bool ok) {
        // The player may have skipped while the video was pending; that answer stands and the
        // result is dropped.
        if (answered_) return;
        if (!ok) {
            OnClickSkip();
            return;
        }
        answered_ = true;
        running_ = false;
        if (data && data->OnRevive) data->OnRevive();
        HideSelf();
    });
}

namespace {

void BuildReviveScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<RevivePopup>();
    GameObject& c = popup::Screen(root, 60, 0.55f);
    Image& panel = popup::Panel(c, {900, 860}, {0, -20});
    GameObject& p = panel.gameObject();
    popup::Ribbon(p, "REVIVE?", hud::kRed, 620, {0, 420});
    Text& hint = hud::Label(p, "Hint", "Watch a video and jump back in!", 44, Color(0.85f, 0.95f, 1), {820, 70}, {0, 300});
    hint.bold = false;

    popup::Rays(p, 560, {0, 90}, Color(1, 0.9f, 0.5f, 0.6f));
    Slider* slider = nullptr;
    Image& ring = CreateImage(p, "Ring", Color::Clear(), {330, 330}, {0, 90});
    ring.raycastTarget = false;
    // A heart on a dark disc with the time left as a shrinking ring.
    ring.art = [view](UiPainter& pa, const Affine2& w, const Rect& r, float a) {
        Vector2 cc = r.center();
        float rad = r.width * 0.5f;
        pa.Circle(w, cc, rad, Color(0.02f, 0.08f, 0.2f, 0.85f * a), 48);
        float left = view->Countdown > 0 ? 1 - view->curCountdown / view->Countdown : 0;
        const int segs = 60;
        for (int i = 0; i < segs; ++i) {
            // Segments run clockwise from the top, a sixtieth of a turn each. With half the time
            // left t0 reaches 0.5 at i = 30, so 30 are drawn; min(t1, left) cuts the last one
            // short, which keeps the edge moving smoothly.
            float t0 = static_cast<float>(i) / segs, t1 = static_cast<float>(i + 1) / segs;
            if (t0 >= left) break;
            float a0 = 1.5707963f - t0 * 6.2831853f, a1 = 1.5707963f - std::min(t1, left) * 6.2831853f;
            Color col = Color::Lerp(hud::kRed, popup::kGreen, left);
            // Centred 14 inside the edge and 22 thick: on the disc's radius of 165 the band covers
            // 140 to 162.
            pa.Line(w, cc + Vector2{std::cos(a0), std::sin(a0)} * (rad - 14), cc + Vector2{std::cos(a1), std::sin(a1)} * (rad - 14),
                    22, col.WithAlpha(a));
        }
        // Unscaled time keeps the heart beating when game time is slowed, about 1.4 beats a
        // second.
        float beat = 1 + 0.06f * std::sin(Time::unscaledTime() * 9);
        float s = rad * 0.42f * beat;
        Vector2 hc = cc + Vector2{0, -rad * 0.05f};
        pa.Circle(w, hc + Vector2{-s * 0.5f, s * 0.35f}, s * 0.55f, Color(1, 0.3f, 0.35f, 0.35f * a), 24);
        pa.Circle(w, hc + Vector2{s * 0.5f, s * 0.35f}, s * 0.55f, Color(1, 0.3f, 0.35f, 0.35f * a), 24);
        pa.Triangle(w, hc + Vector2{-s * 1.02f, s * 0.2f}, hc + Vector2{s * 1.02f, s * 0.2f}, hc + Vector2{0, -s * 0.95f},
                    Color(1, 0.3f, 0.35f, 0.35f * a));
    };
    Text& count = hud::Label(ring.gameObject(), "Countdown", "5", 150, Color::White(), {300, 200});
    auto* burst = CreateElement(ring.gameObject(), "Tick").gameObject().AddComponent<SparkBurst>();
    RectOf(burst->gameObject()).sizeDelta = {420, 420};
    burst->color = hud::kYellow;
    slider = &popup::Bar(p, "CountdownBar", {640, 36}, {0, -120}, popup::kOrange);

    Button& revive = popup::CandyButton(p, "Revive", "REVIVE", popup::kGreen, {520, 140}, {0, -250}, true);
    revive.gameObject().AddComponent<Pulse>();
    revive.onClick.AddListener([view] { view->OnClickRevive(); });
    Button& skip = CreateButton(p, "Skip", "No, thanks", Color(0, 0, 0, 0.25f), {340, 80}, {0, -380});
    skip.onClick.AddListener([view] { view->OnClickSkip(); });

    view->txtCountdown = &count;
    view->btnRevive = &revive;
    view->btnSkip = &skip;
    view->sliderCountdown = slider;
    view->tickBurst = burst;
    popup::PortraitPopup(c, "Panel");
}

}  // namespace

void RegisterReviveScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildReviveScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_ReviveHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<ReviveHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef
