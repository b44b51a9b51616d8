/*
 * Runs the matchmaking lobby: a card for each name in the record, each filled after a random
 * delay, and one completion call when enough are done. Show copies the record and FillSlots hands
 * every card a callback; the cards report to OnSlotCompleted, which counts them. Update turns the
 * layout with the screen, animates the title and covers two ways out, a list without slots and a
 * lost connection. completed_ is shared by these paths and lets only the first of them start the
 * match. The builders at the end make the screen and the card that FillSlots copies.
 */
#include "ui/matchmaking/RandomNationality.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/system/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "services/ads/AdsMAXManager.h"
#include "services/screen/MovingTextHelper.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/kit/ScreenKit.h"
#include "ui/match/MatchUiKit.h"
#include "ui/matchmaking/MatchmakingPortrait.h"
#include "ui/matchmaking/RandomPlayerChild.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "RandomNationality";
// The card has its own template, since FillSlots creates copies of it while the screen is running.
constexpr const char* kSlotTemplate = "RandomNationalitySlot";

class RandomNationalityHandler : public GUIHandlerBase {};

constexpr const char* kTitles[] = {"MATCH MAKING.", "MATCH MAKING..", "MATCH MAKING...", "MATCH MAKING...."};
}  // namespace

const char* RandomNationality::TitleFor(float clock) {
    // The clock runs 0..3 in 1.5 s; the four titles share it equally, so the longest
    // row of dots stays as long as the others instead of flashing for one frame.
    int dots = std::clamp(static_cast<int>(std::floor(clock * 4.0f / 3.0f)), 0, 3);
    // A clock of 2.25 gives index 3, the longest title. At exactly 3, which Update lets through,
    // the formula gives 4, and the clamp keeps it inside the array.
    return kTitles[dots];
}

// Null for an index past the end, an empty entry or an object without the component, so callers
// need a single test.
RandomPlayerChild* RandomNationality::Slot(size_t i) const {
    return i < playerList.size() && playerList[i] ? playerList[i]->GetComponent<RandomPlayerChild>() : nullptr;
}

bool RandomNationality::Show(const GUIArgs& parameter) {
    // Without parameters the last record stays and the lobby is filled from it again. Parameters
    // that hold no record clear it, and then no slots are filled.
    if (!parameter.empty()) {
        const Data* record = GUIArg<Data>(parameter, 0);
        // Copied, so the caller's record need not outlive this call.
        data = record ? std::optional<Data>(*record) : std::nullopt;
    }
    if (data) {
        FillSlots();
        currentTime = 0;
    }
    return GUIBase::Show(parameter);
}

void RandomNationality::Hide(const GUIArgs& parameter) {
    // Stops the connection watch, so a hidden lobby does not force its slots to finish. The slots
    // themselves stay in playerList for the next round.
    startCheckInternet = false;
    for (GameObject* slot : playerList)
        if (slot) slot->SetActive(false);
    GUIBase::Hide(parameter);
}

void RandomNationality::OnEndShowing() {
    // The banner is up from the end of the opening to the start of the closing; without an ads
    // manager nothing happens.
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->ShowBannerAds();
}

void RandomNationality::OnBeginHidding() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->HideBannerAds();
}

// Needs a record in `data`; Show checks that first.
void RandomNationality::FillSlots() {
    // Reset before the slots get their callbacks, so the count belongs to this round alone.
    successCount = 0;
    completed_ = false;
    // Hides what the last round used: with ten slots made and only four names now, six stay
    // hidden.
    for (GameObject* slot : playerList)
        if (slot) slot->SetActive(false);
    Random& random = gameObject().engine().random();
    for (size_t i = 0; i < data->botNames.size(); ++i) {
        // Slots are reused, and a copy is made only when the list has more names than there are
        // slots. If a copy cannot be made the loop ends, and the count below goes by the slots
        // that exist.
        if (i >= playerList.size()) {
            GameObject* copy = PlayerParent ? gameObject().engine().Instantiate(slotTemplate.name, PlayerParent) : nullptr;
            if (!copy) break;
            copy->localScale = Vector3::One();
            playerList.push_back(copy);
        }
        GameObject* slot = playerList[i];
        RandomPlayerChild* child = slot->GetComponent<RandomPlayerChild>();
        if (!child) continue;
        const NameInfo& entry = data->botNames[i];
        // Each slot draws its own delay, so the players seem to arrive one after another.
        child->Init(entry.Country, entry.Name, random.RangeFloat(kMinAppear, kMaxAppear), [this] { OnSlotCompleted(); });
        slot->SetActive(true);
    }
    // Ten slots fill the lobby; a shorter list completes when its own slots are done,
    // so the screen never waits for slots that do not exist.
    int made = 0;
    for (size_t i = 0; i < data->botNames.size() && i < playerList.size(); ++i) made += playerList[i] ? 1 : 0;
    // Twelve slots need ten completions, four need four. None gives 0, which Update handles,
    // because no slot would ever report.
    toComplete_ = std::min(kSlotsToComplete, made);
    startCheckInternet = true;
    // Matches neither orientation, so the next Update lays the grid out anew.
    orientation_ = -1;
}

void RandomNationality::OnSlotCompleted() {
    ++successCount;
    // Waits until enough slots have reported; later reports find completed_ set and end here.
    if (successCount < toComplete_ || completed_ || !data) return;
    // Slots past the tenth (or stopped by the connection watch after it) must not
    // start the match a second time.
    completed_ = true;
    startCheckInternet = false;
    // Comes last, after the flags are set, so whatever the callback does to this screen finds the
    // round already closed.
    if (data->OnCompleted) data->OnCompleted();
}

void RandomNationality::LayoutSlots() {
    // Without a device a landscape screen is assumed.
    Vector2Int screen{1280, 720};
    if (DeviceInfo* device = DeviceInfo::Current()) screen = device->screenSize();
    int portrait = screen.y > screen.x ? 1 : 0;
    // Works only after a turn. Without a parent the orientation is not recorded, so the layout is
    // still done once there is one.
    if (portrait == orientation_ || !PlayerParent) return;
    orientation_ = portrait;
    if (auto* grid = PlayerParent->GetComponent<ui::GridLayoutGroup>()) {
        // Five across in landscape, two across in portrait.
        grid->constraintCount = portrait ? 2 : 5;
        grid->spacing = portrait ? Vector2{36, 24} : Vector2{36, 40};
        // The sizes hold ten cards of 320 by 270. Portrait: two across take 676 of 900 units, five
        // rows with gaps of 24 take 1446 of 1460. Landscape: five across take 1744 of 1760, two
        // rows 580 of 600.
        ui::RectOf(*PlayerParent).sizeDelta = portrait ? Vector2{900, 1460} : Vector2{1760, 600};
        ui::RectOf(*PlayerParent).anchoredPosition = portrait ? Vector2{0, -10} : Vector2{0, -40};
    }
}

void RandomNationality::Update() {
    GUIBase::Update();
    LayoutSlots();
    float dt = Time::deltaTime();
    // Two units a second, so the run from 0 to 3 takes a second and a half before it starts over.
    currentTime += 2 * dt;
    if (currentTime > 3) currentTime = 0;
    const char* title = TitleFor(currentTime);
    // The text is assigned only when the title changes, not in every frame.
    if (TitleText && title != shownTitle_) {
        shownTitle_ = title;
        TitleText->text = title;
    }
    // With no slots nobody calls OnSlotCompleted, so the lobby completes here, in the first Update
    // after it was filled.
    if (data && !completed_ && toComplete_ == 0) {
        completed_ = true;
        startCheckInternet = false;
        if (data->OnCompleted) data->OnCompleted();
        return;
    }
    // The connection watch: a lost connection stops every slot as it is; each counts
    // as done, so the match starts at once.
    if (startCheckInternet) {
        DeviceInfo* device = DeviceInfo::Current();
        if (device && device->internetReachability() == NetworkReachability::NotReachable) {
            // Cleared first, so the slots are stopped once and not again in each frame without a
            // connection.
            startCheckInternet = false;
            for (size_t i = 0; i < playerList.size(); ++i)
                if (RandomPlayerChild* child = Slot(i)) {
                    child->isStop = true;
                    // A slot without a callback has nothing to report and is not forced.
                    if (child->onComplete) child->ForceStop();
                }
        }
    }
}

// ---- the templates -------------------------------------------------------------------

namespace {
void DrawSpinner(ui::UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // A ring of dots fading round, turned by the slot's rotation.
    Vector2 c = r.center();
    // Ten dots stand 36 degrees apart. From first to last the opacity rises from 0.2 to 1 and the
    // dot's radius from 0.058 to 0.09 of the width, which makes the ring look like a trail.
    float radius = r.width * 0.38f;
    for (int i = 0; i < 10; ++i) {
        float ang = static_cast<float>(i) * 0.6283185f;
        Vector2 at = c + Vector2{std::cos(ang), std::sin(ang)} * radius;
        float fade = 0.2f + 0.8f * static_cast<float>(i) / 9.0f;
        p.Circle(w, at, r.width * (0.05f + 0.04f * fade), Color(1, 0.9f, 0.35f, a * fade), 12);
    }
}

void DrawRadar(ui::UiPainter& p, const Affine2& w, const Rect& r, float a) {
    // Sonar rings spreading from the middle of the lobby.
    float t = Time::unscaledTime();
    Vector2 c = r.center();
    for (int i = 0; i < 3; ++i) {
        // The three rings are a third of a cycle apart, and each cycle lasts 1/0.35, about 2.9 s.
        // A ring starts at radius 120, grows by half the width and fades from 0.18 to nothing, so
        // its restart is not seen.
        float k = std::fmod(t * 0.35f + static_cast<float>(i) / 3.0f, 1.0f);
        float radius = 120 + k * r.width * 0.5f;
        float alpha = (1 - k) * 0.18f * a;
        // The circle is drawn as 48 straight pieces of 7.5 degrees each.
        const int n = 48;
        for (int s = 0; s < n; ++s) {
            float a0 = static_cast<float>(s) / n * 6.2831853f, a1 = static_cast<float>(s + 1) / n * 6.2831853f;
            p.Line(w, c + Vector2{std::cos(a0), std::sin(a0)} * radius, c + Vector2{std::cos(a1), std::sin(a1)} * radius,
                   6, Color(0.6f, 0.95f, 1, alpha));
        }
    }
}
}  // namespace

void BuildMatchmakingSlot(GameObject& root) {
    using namespace ui;
    // The root may already have a RectTransform; one is added only when it does not.
    auto* self = root.GetComponent<RectTransform>();
    if (!self) self = root.AddComponent<RectTransform>();
    // The same size as the grid's cells in BuildMatchmakingScreen; change both together.
    self->sizeDelta = {320, 270};
    Image& card = CreateImage(root, "Card", Color(0.04f, 0.16f, 0.34f, 0.9f), {320, 270});
    RectOf(card.gameObject()).Stretch();
    card.fill = ImageFill::VerticalGradient;
    card.gradientColor = Color(0.1f, 0.32f, 0.58f, 0.95f);
    card.cornerRadius = 34;
    card.outlineColor = Color(0.6f, 0.88f, 1, 0.7f);
    card.outlineWidth = 4;
    card.shadowColor = Color(0, 0, 0.08f, 0.4f);
    card.raycastTarget = false;
    auto* child = root.AddComponent<RandomPlayerChild>();

    // The card has two faces in the same place: spinner and "Searching..." while waiting, flag and
    // name once a player is found. The second face starts hidden.
    Image& spinner = CreateImage(card.gameObject(), "LoadingGo", Color::Clear(), {120, 120}, {0, 30});
    spinner.raycastTarget = false;
    spinner.art = DrawSpinner;
    child->LoadingGo = &spinner.gameObject();
    Text& waiting = hud::Label(card.gameObject(), "WaitingGo", "Searching...", 34, Color(0.75f, 0.9f, 1), {300, 50}, {0, -80});
    child->WaitingGo = &waiting.gameObject();

    Image& flag = CreateImage(card.gameObject(), "FlagImage", Color::Clear(), {165, 110}, {0, 32});
    flag.raycastTarget = false;
    flag.shadowColor = Color(0, 0, 0.1f, 0.35f);
    flag.gameObject().SetActive(false);
    child->FlagImage = &flag;
    // Long names scroll inside their box.
    RectTransform& box = CreateElement(card.gameObject(), "PlayerName");
    box.sizeDelta = {280, 60};
    box.anchoredPosition = {0, -80};
    // Cuts the text off at the 280 units of the box; the two equal labels inside are what the
    // marquee moves.
    box.gameObject().AddComponent<RectMask>();
    auto* marquee = box.gameObject().AddComponent<MovingTextHelper>();
    Text& name = hud::Label(box.gameObject(), "PlayerNameText", "", 38, Color::White(), {280, 56});
    Text& copy = hud::Label(box.gameObject(), "PlayerNameCopy", "", 38, Color::White(), {280, 56});
    marquee->text1 = &name;
    marquee->text2 = &copy;
    box.gameObject().SetActive(false);
    child->PlayerNameText = &name;
    child->NameMarquee = marquee;
}

void BuildMatchmakingScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<RandomNationality>();
    view->isCheckScale = false;
    // FillSlots creates its cards from this name.
    view->slotTemplate.name = kSlotTemplate;
    Canvas& canvas = kit::ScreenCanvas(root, 40);
    GameObject& c = canvas.gameObject();
    Image& bg = kit::Backdrop(c, "Background");
    // A child of the background, so the rings stay behind the title and the cards.
    Image& radar = CreateImage(bg.gameObject(), "Radar", Color::Clear(), {0, 0});
    RectOf(radar.gameObject()).Stretch();
    radar.raycastTarget = false;
    radar.art = DrawRadar;
    RectTransform& safe = kit::SafeFrame(c);

    Text& title = kit::TitleRibbon(safe.gameObject(), "MATCH MAKING.", 900, 0);
    // The text's parent is the ribbon itself. Hung by its top edge, it stays 40 units below the
    // top on any screen height.
    RectTransform& ribbon = RectOf(*title.gameObject().parent());
    ribbon.SetAnchor({0.5f, 1});
    ribbon.pivot = {0.5f, 1};
    ribbon.anchoredPosition = {0, -40};
    // Aligned left so that the words stand still while the dots grow; centred text would shift
    // with each dot.
    title.alignment = TextAnchor::MiddleLeft;
    RectOf(title.gameObject()).anchoredPosition = {100, 0};
    view->TitleText = &title;

    RectTransform& grid = CreateElement(safe.gameObject(), "PlayerParent");
    // Landscape values to begin with; LayoutSlots sets them again in the first Update, by the
    // screen's real shape.
    grid.sizeDelta = {1760, 600};
    grid.anchoredPosition = {0, -40};
    auto* layout = grid.gameObject().AddComponent<GridLayoutGroup>();
    layout->cellSize = {320, 270};
    layout->spacing = {36, 40};
    layout->constraintCount = 5;
    layout->childAlignment = TextAnchor::MiddleCenter;
    view->PlayerParent = &grid.gameObject();

    Text& hint = hud::Label(safe.gameObject(), "Hint", "Finding players from around the world", 36,
                            Color(0.8f, 0.93f, 1), {1200, 60});
    RectTransform& hintRt = RectOf(hint.gameObject());
    hintRt.SetAnchor({0.5f, 0});
    hintRt.anchoredPosition = {0, 50};
    // Comes after the hint is built, because it addresses the hint by its path under this canvas.
    PortraitMatchmaking(c);
}

void RegisterMatchmakingScreen(Engine& engine) {
    // Both templates are needed: the handler opens the screen by the first name, and the screen
    // creates its cards by the second.
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildMatchmakingScreen(root); });
    engine.templates().Register(kSlotTemplate, [](GameObject& root) { BuildMatchmakingSlot(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_RandomNationalityHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<RandomNationalityHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        return h;
    });
}

}  // namespace reef
