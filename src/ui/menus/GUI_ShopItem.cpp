/*
 * Holds the behaviour and widgets common to fish and blade cells. BuildShopItemParts creates the
 * widgets and stores pointers to them in the item; afterwards a subclass works out the lock state
 * and passes it to ApplyState, which picks one of three overlays. ShowHeads, the ribbon and the
 * glow are then set on top of that result. While enabled, a cell repeats the subclass's check on
 * each bus message, and its buttons pass directional moves to the shop controller.
 */
#include "ui/menus/GUI_ShopItem.h"

#include <algorithm>
#include <cmath>

#include "core/MessageBus.h"
#include "platform/core/GameObject.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/menus/GUI_ShopController.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/match/MatchUiKit.h"

namespace reef {

using namespace ui;

// Returns false when no item is set or the cell has no shop controller above it, as with a cell
// used outside the shop, so the move is left to the caller.
bool ShopCellButton::OnMove(ui::MoveDirection dir) {
    auto* shop = item ? GetComponentInParent<GUI_ShopController>() : nullptr;
    return shop && shop->MoveFrom(*item, dir);
}

// The flag prevents a second subscription, which would run the check twice per message. If there
// is no bus yet, the flag stays false and the next enable tries again.
void GUI_ShopItem::OnEnable() {
    if (subscribed_) return;
    if (MessageBus* bus = MessageBus::GetInstance(false)) {
        bus->Subscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(this, &GUI_ShopItem::OnBusMessage));
        subscribed_ = true;
    }
}

void GUI_ShopItem::OnDisable() {
    if (!subscribed_) return;
    // Binds the same object and method as OnEnable, which is what identifies the subscription to
    // remove. The bus may already be gone at shutdown, so it is asked for without being created,
    // and the flag is cleared either way.
    if (MessageBus* bus = MessageBus::GetInstance(false))
        bus->Unsubscribe(MessageBusType::RequestUpdateShopItem, MessageHandler::Bind(this, &GUI_ShopItem::OnBusMessage));
    subscribed_ = false;
}

void GUI_ShopItem::Update() {
    // The glow of an item that can be unlocked breathes.
    if (specialEffectGo && specialEffectGo->activeSelf())
        specialEffectGo->localEulerAngles.z = std::fmod(Time::unscaledTime() * 40.0f, 360.0f);
}

// Also lifts the grey tint of a locked picture, so it must come after ApplyState, which would put
// the tint back.
void GUI_ShopItem::ShowSpeicalEffect() {
    if (specialEffectGo) specialEffectGo->SetActive(true);
    if (fullImg) fullImg->stateTint = Color::White();
}

void GUI_ShopItem::NameButtonsFor(const char* kind) {
    gameObject().name = std::string(kind) + "_" + Id;
    if (btnSelect) btnSelect->gameObject().name = "btnSelect_" + Id;
    if (btnWatchVideo) btnWatchVideo->gameObject().name = "WatchVideoButton_" + Id;
}

// The size goes back to 36 before measuring, because a reused cell may still have the smaller size
// of its last name. A name 240 wide at 36 becomes 36 * 180 / 240 = 27; one 400 wide would need
// 16.2 and stops at 18, the smallest size allowed.
void GUI_ShopItem::SetName(const std::string& name) {
    if (!nameText) return;
    nameText->text = name;
    // Long names shrink to fit the cell rather than run over its edge.
    nameText->fontSize = kNameSize;
    float width = nameText->PreferredSize().x;
    if (width > kNameWidth) nameText->fontSize = std::max(18.0f, kNameSize * kNameWidth / width);
}

// Sets the base look for a state, and resets what an earlier item or state left behind. Callers
// add the ribbon, heads or forced glow afterwards.
void GUI_ShopItem::ApplyState(ItemLockState state, bool isCurrent) {
    state_ = state;
    // The number is the overlay's place in stateObjects: VideoLock gives 1, so overlay 1 is shown
    // and 0 and 2 are hidden. A state that is neither lock gives 0.
    int i = state == ItemLockState::VideoLock ? 1 : state == ItemLockState::ProgressionLock ? 2 : 0;
    for (int k = 0; k < 3; ++k)
        if (stateObjects[static_cast<size_t>(k)]) stateObjects[static_cast<size_t>(k)]->SetActive(k == i);
    bool locked = i != 0;
    ShowLockExtras(locked);
    if (progressLocked) progressLocked->SetActive(i == 2);
    // A cell that should glow at all times is skipped here, so a status check doesn't switch its
    // glow off and on again.
    if (specialEffectGo && !IsAlwayShowSpeicalEffect) specialEffectGo->SetActive(false);
    if (newBadge) newBadge->SetActive(false);
    if (!locked) {
        // The current choice can't be selected again. This also makes MoveFrom pass over it, since
        // it looks for an interactable button.
        if (btnSelect) btnSelect->interactable = !isCurrent;
        if (selectedMark) selectedMark->SetActive(isCurrent);
        if (selectedIcon) selectedIcon->SetActive(isCurrent);
        if (unselectedText) unselectedText->SetActive(!isCurrent);
        if (selectedText) selectedText->SetActive(isCurrent);
        if (fullImg) fullImg->stateTint = Color::White();
    } else {
        if (selectedMark) selectedMark->SetActive(false);
        if (selectedIcon) selectedIcon->SetActive(false);
        if (fullImg) fullImg->stateTint = kLockedTint;
    }
}

// Shows 3 of 10 heads as a bar at 0.3 and the text "3 / 10". The casts matter, as integer division
// would give 0 until the count is full. When nothing is required, the bar is empty and a hint
// replaces the count, in a smaller font because it is longer.
void GUI_ShopItem::ShowHeads(const HeadProgress& heads) {
    FishFragmentCollected = heads.collected;
    FishFragmentRequire = heads.required;
    if (NumberFishFragment)
        NumberFishFragment->SetValue(FishFragmentRequire > 0 ? static_cast<float>(FishFragmentCollected) /
                                                                   static_cast<float>(FishFragmentRequire)
                                                             : 0.0f);
    if (TxtFishFragment) TxtFishFragment->fontSize = FishFragmentRequire > 0 ? 26.0f : 20.0f;
    if (TxtFishFragment)
        TxtFishFragment->text = FishFragmentRequire > 0 ? text::Format("{0} / {1}", FishFragmentCollected, FishFragmentRequire)
                                                        : std::string("Earn on the map");
}

// Expects a fresh root and item: it adds components and children on each call and overwrites the
// item's pointers. The children belong to the root, and the item only refers to them. Clicks are
// connected by the subclass's Build.
void BuildShopItemParts(GUI_ShopItem& item, GameObject& root) {
    const Vector2 size = GUI_ShopItem::kCellSize;
    auto* plate = root.AddComponent<Image>();
    plate->color = Color(0.06f, 0.2f, 0.4f, 0.92f);
    plate->fill = ImageFill::VerticalGradient;
    plate->gradientColor = Color(0.14f, 0.42f, 0.7f, 0.95f);
    plate->cornerRadius = 30;
    plate->outlineColor = Color(0.6f, 0.88f, 1, 0.6f);
    plate->outlineWidth = 3;
    plate->shadowColor = Color(0, 0.02f, 0.1f, 0.4f);
    plate->raycastTarget = true;
    RectOf(root).sizeDelta = size;

    // The glow of an unlockable item, turning slowly behind the picture.
    Image& glow = CreateImage(root, "SpecialEffect", Color::Clear(), {300, 300}, {0, 50});
    glow.raycastTarget = false;
    // Draws ten rays 36 degrees apart (pi / 5), each a triangle from the centre to half the width.
    // The vector s is perpendicular to d, so adding and subtracting 24 of it makes the outer end
    // 48 wide. Each visible colour is multiplied by a, which lets the glow fade with its image.
    glow.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        Vector2 c = r.center();
        for (int i = 0; i < 10; ++i) {
            float ang = static_cast<float>(i) * 3.14159265f / 5;
            Vector2 d{std::cos(ang), std::sin(ang)}, s{-d.y, d.x};
            p.Triangle(w, c, c + d * (r.width * 0.5f) + s * 24.0f, c + d * (r.width * 0.5f) - s * 24.0f,
                       Color(1, 0.9f, 0.4f, 0.28f * a));
        }
        p.Ellipse(w, c, {r.width * 0.32f, r.width * 0.32f}, Color(1, 0.95f, 0.6f, 0.5f * a), Color(1, 0.9f, 0.4f, 0), 28);
    };
    glow.gameObject().SetActive(false);
    item.specialEffectGo = &glow.gameObject();

    Image& picture = CreateImage(root, "FullImg", Color::Clear(), {250, 170}, {0, 60});
    picture.raycastTarget = false;
    item.fullImg = &picture;

    Text& name = menu::Label(root, "Name", "", GUI_ShopItem::kNameSize, Color::White(), {280, 50}, {0, 172});
    item.nameText = &name;

    // The gold frame and check badge of the current choice.
    Image& frame = CreateImage(root, "Selected", Color::Clear(), {0, 0});
    // Negative insets push the frame 6 units beyond the cell on each side, so its thick outline
    // surrounds the plate.
    RectOf(frame.gameObject()).Stretch(-6, -6, -6, -6);
    frame.cornerRadius = 34;
    frame.outlineColor = menu::kYellow;
    frame.outlineWidth = 8;
    frame.raycastTarget = false;
    item.selectedMark = &frame.gameObject();
    Image& check = hud::RoundFace(root, "SelectedIcon", 64, menu::kGreen, menu::IconCheck);
    RectOf(check.gameObject()).anchoredPosition = {size.x * 0.5f - 26, size.y * 0.5f - 26};
    check.raycastTarget = false;
    item.selectedIcon = &check.gameObject();

    // Overlay 0: usable, the select button.
    RectTransform& usable = CreateElement(root, "Usable");
    usable.Stretch();
    item.stateObjects[0] = &usable.gameObject();
    auto& select = menu::TextButton<ShopCellButton>(usable.gameObject(), "btnSelect", "", menu::kGreen, {250, 76}, {0, -156});
    // Without this link OnMove finds no item and refuses the move, which would cut the button off
    // from grid navigation.
    select.item = &item;
    // The button of the item in use is disabled; a white disabled tint keeps its colour from
    // fading, so it doesn't look unavailable.
    select.colors.disabledColor = Color(1, 1, 1, 1);
    item.btnSelect = &select;
    Text& choose = menu::Label(select.gameObject(), "TextUnselected", "SELECT", 34, Color::White(), {240, 70});
    item.unselectedText = &choose.gameObject();
    Text& inUse = menu::Label(select.gameObject(), "TextSelected", "IN USE", 34, menu::kYellow, {240, 70});
    // Starts in the unselected look; ApplyState later swaps the two labels.
    inUse.gameObject().SetActive(false);
    item.selectedText = &inUse.gameObject();

    // Overlay 1: locked behind a video.
    RectTransform& video = CreateElement(root, "VideoLock");
    video.Stretch();
    item.stateObjects[1] = &video.gameObject();
    auto& watch = menu::TextButton<ShopCellButton>(video.gameObject(), "WatchVideoButton", "UNLOCK", menu::kPurple,
                                                   {250, 76}, {0, -156}, menu::IconVideo);
    watch.item = &item;
    item.btnWatchVideo = &watch;
    // A child of the video overlay, so it can't appear in the other states even if it is left
    // active.
    Image& ribbon = CreateImage(video.gameObject(), "NewBadge", menu::kRed, {110, 46}, {-size.x * 0.5f + 62, size.y * 0.5f - 30});
    ribbon.cornerRadius = 16;
    ribbon.outlineColor = Color::White();
    ribbon.outlineWidth = 3;
    ribbon.raycastTarget = false;
    menu::Label(ribbon.gameObject(), "Text", "NEW", 30, Color::White(), {110, 46});
    ribbon.gameObject().SetActive(false);
    item.newBadge = &ribbon.gameObject();

    // Overlay 2: locked behind the ladder, with its heads.
    RectTransform& ladder = CreateElement(root, "ProgressionLock");
    ladder.Stretch();
    // The order of these three slots must match the numbers ApplyState uses.
    item.stateObjects[2] = &ladder.gameObject();
    Image& lock = CreateImage(ladder.gameObject(), "ProgressLocked", Color::Clear(), {90, 90}, {-100, 118});
    lock.art = menu::IconLock;
    lock.raycastTarget = false;
    item.progressLocked = &lock.gameObject();
    Image& bar = CreateImage(ladder.gameObject(), "NumberFishFragment", Color(0.01f, 0.05f, 0.14f, 0.85f), {200, 40},
                             {24, -156});
    bar.cornerRadius = 20;
    bar.outlineColor = Color(1, 1, 1, 0.6f);
    bar.outlineWidth = 3;
    bar.raycastTarget = false;
    auto* slider = bar.gameObject().AddComponent<Slider>();
    // The slider only displays progress, so player input is off, and the white disabled tint keeps
    // the bar at full colour.
    slider->interactable = false;
    slider->colors.disabledColor = Color::White();
    RectTransform& fillArea = CreateElement(bar.gameObject(), "Fill Area");
    fillArea.Stretch(4, 4, 4, 4);
    Image& fill = CreateImage(fillArea.gameObject(), "Fill", menu::kOrange, {0, 0});
    fill.fill = ImageFill::HorizontalGradient;
    fill.gradientColor = menu::kYellow;
    fill.cornerRadius = 16;
    fill.raycastTarget = false;
    slider->fillRect = &RectOf(fill.gameObject());
    item.NumberFishFragment = slider;
    Text& count = menu::Label(bar.gameObject(), "TxtFishFragment", "0 / 0", 26, Color::White(), {200, 40});
    item.TxtFishFragment = &count;
    Image& head = CreateImage(ladder.gameObject(), "IconFishFragment", Color::Clear(), {70, 70}, {-108, -156});
    head.raycastTarget = false;
    item.IconFishFragment = &head;
}

}  // namespace reef
