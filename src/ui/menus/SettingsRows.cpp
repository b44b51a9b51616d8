/*
 * Creates the music, sound and haptic controls in two styles from one table. Each builder makes a
 * button, gives it an on look and an off look, stores that visual in the view's matching member
 * and routes the click to the view's matching method. The view later picks the look through those
 * members, so the builders must run before a showing can display the right state.
 */
#include "ui/menus/SettingsRows.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TwoStateVisual.h"
#include "platform/ui/UiBuilder.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/SettingsToggles.h"

namespace reef {

using namespace ui;

namespace {
// The member pointers let one loop serve all three toggles: `state` says which visual of the view
// to fill and `click` which method to call.
struct Row {
    const char* button;
    const char* label;
    Image::Art icon;
    TwoStateVisual* SettingsToggles::*state;
    void (SettingsToggles::*click)();
};
// Table order is screen order, left to right for the round buttons and top to bottom for the rows.
// BuildRoundToggles loops to a fixed 3, so a new entry needs that bound changed too.
const Row kRows[3] = {
    {"MusicButton", "Music", menu::IconMusic, &SettingsToggles::MusicState, &SettingsToggles::OnMusicClicked},
    {"SoundButton", "Sound", menu::IconSound, &SettingsToggles::SoundState, &SettingsToggles::OnSoundClicked},
    {"HapticButton", "Vibration", menu::IconHaptic, &SettingsToggles::HapticState, &SettingsToggles::OnHapticClicked},
};
}  // namespace

void BuildRoundToggles(SettingsToggles& view, GameObject& parent, Vector2 centre) {
    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[i];
        Button& b = menu::IconButton(parent, row.button, 140, menu::kBlue, row.icon,
                                     centre + Vector2{(static_cast<float>(i) - 1) * 190, 0}, false);
        Image& slash = CreateImage(b.gameObject(), "Off", Color::Clear(), {140, 140});
        slash.art = menu::IconOffSlash;
        // The slash covers the whole button, so it must not take the presses meant for it.
        slash.raycastTarget = false;
        auto* look = b.gameObject().AddComponent<TwoStateVisual>();
        // The cast is unchecked: it relies on IconButton using an Image as its target graphic.
        look->image = static_cast<Image*>(b.targetGraphic);
        // Index 0 is the on look and index 1 the off look, matching SetState in SettingsToggles.
        // Swapping them would show each toggle reversed.
        look->looks[0].tint = true;
        look->looks[0].color = menu::kBlue;
        look->looks[1].object = &slash.gameObject();
        look->looks[1].tint = true;
        look->looks[1].color = menu::kGrey;
        menu::Label(parent, std::string(row.button) + "Caption", row.label, 30, Color::White(), {180, 40},
                    centre + Vector2{(static_cast<float>(i) - 1) * 190, -100});
        view.*(row.state) = look;
        SettingsToggles* v = &view;
        auto click = row.click;
        // The listener keeps a bare pointer to the view, so the view must live as long as the
        // button can be clicked.
        b.onClick.AddListener([v, click] { (v->*click)(); });
    }
}

float BuildSwitchRows(SettingsToggles& view, GameObject& parent, float top, float step) {
    float y = top;
    for (const Row& row : kRows) {
        Image& icon = CreateImage(parent, std::string(row.button) + "Icon", menu::kBlue, {100, 100}, {-250, y});
        icon.cornerRadius = 50;
        icon.art = row.icon;
        icon.raycastTarget = false;
        Text& label = menu::Label(parent, std::string(row.button) + "Label", row.label, 52, Color::White(), {300, 80},
                                  {-30, y});
        label.alignment = TextAnchor::MiddleLeft;
        // The switch: a track that turns green, with its knob on the right when on.
        Image& track = CreateImage(parent, row.button, menu::kGreen, {190, 90}, {240, y});
        // Half the track's height of 90, which makes the ends round. The knobs do the same with 37
        // for a size of 74.
        track.cornerRadius = 45;
        track.outlineColor = Color(1, 1, 1, 0.85f);
        track.outlineWidth = 4;
        track.shadowColor = Color(0, 0, 0, 0.3f);
        auto* b = track.gameObject().AddComponent<Button>();
        b->targetGraphic = &track;
        // The knob's centre is 48 from the middle and its radius 37, so it reaches 85 of the
        // track's half width of 95 and leaves a margin of 10.
        Image& on = CreateImage(track.gameObject(), "KnobOn", Color::White(), {74, 74}, {48, 0});
        on.cornerRadius = 37;
        on.raycastTarget = false;
        Image& off = CreateImage(track.gameObject(), "KnobOff", Color::White(), {74, 74}, {-48, 0});
        off.cornerRadius = 37;
        off.raycastTarget = false;
        auto* look = track.gameObject().AddComponent<TwoStateVisual>();
        look->image = &track;
        // Each look owns one of the two knobs, so switching state swaps knobs instead of moving
        // one.
        look->looks[0].object = &on.gameObject();
        look->looks[0].tint = true;
        look->looks[0].color = menu::kGreen;
        look->looks[1].object = &off.gameObject();
        look->looks[1].tint = true;
        look->looks[1].color = menu::kGrey;
        menu::AddFocusRing(*b, track, 45);
        view.*(row.state) = look;
        SettingsToggles* v = &view;
        auto click = row.click;
        b->onClick.AddListener([v, click] { (v->*click)(); });
        // A positive step goes down the card. After the last row y has already moved on, so it is
        // the next free place.
        y -= step;
    }
    return y;
}

}  // namespace reef
