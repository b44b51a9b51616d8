/*
 * Drives the UI controls through pushed pointer, key, gamepad and text events on a fixed 1920 x
 * 1080 screen and checks which control reacts and how. Each test builds its canvases and controls
 * in code, pushes events into input_ and runs a frame so that the UI system routes them, then
 * reads the control's state or what its listeners recorded. Pushed events count for the next frame
 * only, so the order of pushes and Frame calls is part of what is tested. Element positions are
 * offsets from the canvas centre with y up, while pointer positions are screen points with y down.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TwoStateVisual.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/VirtualJoystick.h"

namespace reef::test {
namespace {

// Screen points are y down (as the window reports them); the canvas is 1920 x 1080 at scale 1.
constexpr Vector2 kCentre{960, 540};

// Adds the builders shared by the tests to UiTest, which owns the engine, the UI system and the
// input layer. A button at offset (0, 0) lies under kCentre.
class PointerRoutingTest : public UiTest {
protected:
    // The canvas is a child of a fresh root object, so destroying the canvas object's parent
    // removes everything made here.
    ui::Canvas& MakeCanvas(const char* name, int order) {
        GameObject* root = engine_.CreateObject(name);
        return ui::CreateCanvas(*root, "Canvas", order, {1920, 1080}, 0);
    }
    // The button is 300 x 100 around pos. The listener keeps the pointer, not the count, so the
    // counter must live as long as the button can still be clicked.
    ui::Button& MakeButton(ui::Canvas& canvas, int* clicks, Vector2 pos = {0, 0}) {
        ui::Button& b = ui::CreateButton(canvas.gameObject(), "Button", "Go", Color::White(), {300, 100}, pos);
        b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Press and release go into the same frame, so the UI has to handle both in order within one
    // update for this to count as a click.
    void Click(Vector2 at) {
        input_.PushPointer(InputEventType::PointerDown, 0, at);
        input_.PushPointer(InputEventType::PointerUp, 0, at);
        Frame();
    }
};

// The canvas with the higher order is created first on purpose: if routing followed creation order
// instead of sortingOrder, the later one would win and the test would show it.
TEST_F(PointerRoutingTest, TopmostCanvasTakesTheClickWhateverTheCreationOrder) {
    int low = 0, high = 0;
    ui::Canvas& top = MakeCanvas("Top", 10);
    MakeButton(top, &high);
    ui::Canvas& bottom = MakeCanvas("Bottom", 0);
    MakeButton(bottom, &low);
    Frame();
    Click(kCentre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);

    // Re-ordering the canvases changes who is on top.
    top.sortingOrder = -5;
    // The former top canvas is now at -5, below the other one at 0, so the same click goes to the
    // other button and the first counter stays at 1.
    Frame();
    Click(kCentre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 1);

    // Outside every element: nobody.
    Click({10, 10});
    // The buttons cover x 810 to 1110 and y 490 to 590, so (10, 10) misses both and the sum stays
    // at the two earlier clicks.
    EXPECT_EQ(high + low, 2);
}

// Tells the two flags of a group apart. Without interactable the button still catches the press,
// so nothing below gets it; without blocksRaycasts the press passes on to the canvas underneath.
TEST_F(PointerRoutingTest, CanvasGroupsGateRaycastsAndInteraction) {
    struct Case {
        const char* name;
        bool blocksRaycasts;
        bool interactable;
        int topClicks, bottomClicks;
    };
    const Case cases[] = {
        {"open group", true, true, 1, 0},
        {"not interactable: the press is swallowed", true, false, 0, 0},
        {"no raycasts: the press falls through", false, true, 0, 1},
    };
    for (const Case& c : cases) {
        int top = 0, bottom = 0;
        ui::Canvas& over = MakeCanvas("Popup", 20);
        ui::Button& b = MakeButton(over, &top);
        // The group sits on the button's own object, and the button's own interactable flag is
        // left alone, so a false IsInteractable below can come only from the group.
        auto* group = b.gameObject().AddComponent<ui::CanvasGroup>();
        group->blocksRaycasts = c.blocksRaycasts;
        group->interactable = c.interactable;
        ui::Canvas& under = MakeCanvas("Screen", 5);
        MakeButton(under, &bottom);
        Frame();
        Click(kCentre);
        EXPECT_EQ(top, c.topClicks) << c.name;
        EXPECT_EQ(bottom, c.bottomClicks) << c.name;
        EXPECT_EQ(b.IsInteractable(), c.interactable) << c.name;
        // Removes both roots before the next case. Otherwise the old popup at order 20 would still
        // lie over the centre and could take the next case's click.
        engine_.DestroyImmediate(over.gameObject().parent());
        engine_.DestroyImmediate(under.gameObject().parent());
    }
}

// Follows one button through press, release elsewhere, disabling and enabling, since the click
// depends on where the pointer is released and the looks depend on the state.
TEST_F(PointerRoutingTest, ButtonClicksOnlyWhenReleasedOverItAndShowsItsLooks) {
    int clicks = 0;
    ui::Canvas& canvas = MakeCanvas("Screen", 0);
    ui::Button& b = MakeButton(canvas, &clicks);
    Frame();
    // Only the press is pushed, unlike in Click, so that the pressed look can be read while the
    // pointer is still down.
    input_.PushPointer(InputEventType::PointerDown, 0, kCentre);
    Frame();
    EXPECT_EQ(b.currentSelectionState(), ui::SelectionState::Pressed);
    EXPECT_EQ(b.targetGraphic->stateTint, b.colors.pressedColor);
    EXPECT_LT(b.gameObject().localScale.x, 1);
    input_.PushPointer(InputEventType::PointerUp, 0, {10, 10});  // released elsewhere
    Frame();
    EXPECT_EQ(clicks, 0);
    // The release outside gives no click but must still end the press, so the shrunken button is
    // back at full size.
    EXPECT_FLOAT_EQ(b.gameObject().localScale.x, 1);

    b.interactable = false;
    Frame();
    EXPECT_EQ(b.targetGraphic->stateTint, b.colors.disabledColor) << "greyed out at the next layout";
    Click(kCentre);
    EXPECT_EQ(clicks, 0);

    b.interactable = true;
    // No frame runs between enabling and clicking, so the flag has to be honoured when the events
    // are handled, not only after a further layout.
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

// Two tabs share a group: clicking the one that is on must not turn it off, and clicking the other
// must turn the first off.
TEST_F(PointerRoutingTest, ToggleFlipsAndAGroupKeepsOneTabOn) {
    ui::Canvas& canvas = MakeCanvas("Tabs", 0);
    auto* group = canvas.gameObject().AddComponent<ui::ToggleGroup>();
    ui::Toggle* tabs[2];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 2; ++i) {
        ui::Image& img = ui::CreateImage(canvas.gameObject(), "Tab", Color::White(), {200, 100},
                                         {i == 0 ? -300.0f : 300.0f, 0});
        tabs[i] = img.gameObject().AddComponent<ui::Toggle>();
        // The graphic is a separate child object, shown while the toggle is on and hidden while it
        // is off.
        tabs[i]->graphic = &ui::CreateElement(img.gameObject(), "On").gameObject();
        tabs[i]->SetGroup(group);
        tabs[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    }
    // Sets the starting tab without calling the listeners, so changes holds only what the clicks
    // cause.
    tabs[0]->SetIsOnWithoutNotify(true);
    Frame();
    EXPECT_TRUE(tabs[0]->graphic->activeSelf());
    EXPECT_FALSE(tabs[1]->graphic->activeSelf());
    Click({660, 540});  // the left tab again: stays on
    EXPECT_TRUE(tabs[0]->isOn());
    Click({1260, 540});
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(group->ActiveToggle(), tabs[1]);
    // Two entries in all: the click on the tab that was already on reported nothing. The old tab's
    // switch-off is reported before the new tab's switch-on.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (std::pair<int, bool>{0, false}));
    EXPECT_EQ(changes[1], (std::pair<int, bool>{1, true}));
}

// Each state shows its own child object and hides the other, and a state with tint set also
// colours the shared image.
TEST_F(PointerRoutingTest, TwoStateVisualShowsOneFaceAndColoursItsImage) {
    ui::Canvas& canvas = MakeCanvas("Settings", 0);
    ui::Image& icon = ui::CreateImage(canvas.gameObject(), "Music", Color::White(), {100, 100});
    auto* visual = icon.gameObject().AddComponent<ui::TwoStateVisual>();
    visual->image = &icon;
    visual->looks[0].object = &ui::CreateElement(icon.gameObject(), "On").gameObject();
    visual->looks[1].object = &ui::CreateElement(icon.gameObject(), "Off").gameObject();
    visual->looks[1].tint = true;
    visual->looks[1].color = Color(0.5f, 0.5f, 0.5f);
    // State 0 tints too, with the colour its look already has, which the cases expect to be white.
    // This is what brings the icon back from the grey of state 1.
    visual->looks[0].tint = true;
    struct Case {
        int set, state;
        bool onShown;
        Color color;
    };
    // Out of range states are clamped to the nearest end: 7 becomes 1 and -2 becomes 0. The cases
    // alternate between the two faces, so each call has to change something.
    const Case cases[] = {{1, 1, false, Color(0.5f, 0.5f, 0.5f)}, {0, 0, true, Color::White()}, {7, 1, false, Color(0.5f, 0.5f, 0.5f)},
                          {-2, 0, true, Color::White()}};
    for (const Case& c : cases) {
        visual->SetState(c.set);
        EXPECT_EQ(visual->state(), c.state) << c.set;
        EXPECT_EQ(visual->looks[0].object->activeSelf(), c.onShown) << c.set;
        EXPECT_EQ(visual->looks[1].object->activeSelf(), !c.onShown) << c.set;
        EXPECT_EQ(icon.color, c.color) << c.set;
    }
}

// The value follows the pointer's place along the track, mapped onto minValue to maxValue.
TEST_F(PointerRoutingTest, SliderFollowsPressAndDragAndClampsItsValue) {
    ui::Canvas& canvas = MakeCanvas("Volume", 0);
    ui::Image& track = ui::CreateImage(canvas.gameObject(), "Track", Color::White(), {1000, 40});
    auto* slider = track.gameObject().AddComponent<ui::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    ui::Image& fill = ui::CreateImage(track.gameObject(), "Fill", Color::White(), {0, 0});
    slider->fillRect = &ui::RectOf(fill.gameObject());
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Frame();
    // The track is 1000 wide around x 960, so it runs from 460 to 1460. A press at 710 is 250 /
    // 1000 = 0.25 along, which gives 2.5 on the 0 to 10 range.
    input_.PushPointer(InputEventType::PointerDown, 0, {710, 540});  // a quarter along
    Frame();
    EXPECT_NEAR(slider->value(), 2.5f, 0.01f);
    // 2000 is beyond the track's end at 1460. The drag started on the track, so the slider keeps
    // following it and the value stops at 10.
    input_.PushPointer(InputEventType::PointerMove, 0, {2000, 540});  // past the end
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    input_.PushPointer(InputEventType::PointerUp, 0, {2000, 540});
    Frame();
    // The fill is sized through its anchor, which holds the value as a fraction of the range: 10
    // of 10 gives 1.
    EXPECT_FLOAT_EQ(ui::RectOf(fill.gameObject()).anchorMax.x, 1);
    slider->wholeNumbers = true;
    // With whole numbers 3.4 is rounded to 3, and this call does notify.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValueWithoutNotify(-7);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // The three notifications are the press, the drag and SetValue. The release changed nothing,
    // and the call with -7 clamps to 0 silently.
    EXPECT_EQ(seen.size(), 3u);
}

// The direction is the pointer's offset from the centre divided by the radius, with y turned to
// point up. The background is 200 wide, so the radius is 100.
TEST_F(PointerRoutingTest, JoystickReportsDirectionWhileHeldAndRecentresOnRelease) {
    ui::Canvas& canvas = MakeCanvas("Hud", 0);
    ui::Image& bg = ui::CreateImage(canvas.gameObject(), "Joystick", Color::White(), {200, 200});
    auto* stick = bg.gameObject().AddComponent<ui::VirtualJoystick>();
    ui::Image& knob = ui::CreateImage(bg.gameObject(), "Handle", Color::White(), {80, 80});
    // The knob lies over the centre, where the press lands. Leaving it out of raycasts lets the
    // press reach the background, which carries the joystick.
    knob.raycastTarget = false;
    stick->handle = &ui::RectOf(knob.gameObject());
    stick->deadZone = 0.1f;
    Frame();
    // Pointer 3 is used for the press, the moves and the release, so the stick must follow the
    // pointer that pressed it and not assume pointer 0.
    input_.PushPointer(InputEventType::PointerDown, 3, kCentre);
    Frame();
    EXPECT_TRUE(stick->isOnHandle);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));

    struct Move {
        Vector2 to;
        Vector2 direction;
    };
    // Worked values: (1010, 540) is 50 / 100 = 0.5, not rescaled for the dead zone. (1560, 0) is
    // 600 right and 540 up, length about 807.2, giving 600 / 807.2 = 0.7433 and 540 / 807.2 =
    // 0.6690. (965, 540) is 5 / 100 = 0.05, below the dead zone of 0.1, so it reads as zero.
    const Move moves[] = {
        {{1010, 540}, {0.5f, 0}},       // half way right
        {{960, 340}, {0, 1}},           // up (screen y grows downwards), past the rim: clamped
        {{1560, 0}, {0.7433f, 0.6690f}},  // far up-right: unit length
        {{965, 540}, {0, 0}},           // inside the dead zone
    };
    for (const Move& m : moves) {
        input_.PushPointer(InputEventType::PointerMove, 3, m.to);
        Frame();
        EXPECT_NEAR(stick->Direction().x, m.direction.x, 1e-3f) << m.to.x << "," << m.to.y;
        EXPECT_NEAR(stick->Direction().y, m.direction.y, 1e-3f) << m.to.x << "," << m.to.y;
        // The small margin over 1 leaves room for float rounding when the direction is normalised.
        EXPECT_LE(stick->Direction().Magnitude(), 1.0001f);
    }
    input_.PushPointer(InputEventType::PointerMove, 3, {1060, 540});
    Frame();
    // The knob moves with the pointer in canvas units: 1060 - 960 = 100, exactly on the rim.
    EXPECT_NEAR(stick->handle->anchoredPosition.x, 100, 1e-3f);
    input_.PushPointer(InputEventType::PointerUp, 3, {1060, 540});
    Frame();
    EXPECT_FALSE(stick->isOnHandle);
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2(0, 0));
}

// Takes one field through focus, typing, erasing and submitting, then switches it to a password.
TEST_F(PointerRoutingTest, InputFieldKeepsToItsLimitAndMasksPasswords) {
    ui::Canvas& canvas = MakeCanvas("Form", 0);
    ui::Image& box = ui::CreateImage(canvas.gameObject(), "Name", Color::White(), {600, 80});
    auto* field = box.gameObject().AddComponent<ui::InputField>();
    // The limit counts characters, not bytes: "Güppy" is five characters but six bytes in UTF-8
    // and still has to fit.
    field->characterLimit = 5;
    ui::Text& label = ui::CreateText(box.gameObject(), "Text", "", 30, Color::Black());
    field->textComponent = &label;
    GameObject& placeholder = ui::CreateText(box.gameObject(), "Placeholder", "Your name", 30, Color::Black()).gameObject();
    field->placeholder = &placeholder;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    Frame();

    input_.PushText("Typed");  // not focused yet: ignored
    Frame();
    EXPECT_EQ(field->text(), "");
    Click(kCentre);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input_.textInputActive()) << "the platform is asked for typed text";
    input_.PushText("Gü");
    input_.PushText("ppy42");  // only three more characters fit
    Frame();
    EXPECT_EQ(field->text(), "Güppy");
    EXPECT_FALSE(placeholder.activeSelf());
    input_.PushKey(Key::Backspace, true);  // one character off the end
    Frame();
    EXPECT_EQ(field->text(), "Güpp");
    // The first press is released before the next one, so each of the three presses that follow is
    // a new one. All are handled in one frame: "Güpp" becomes "Güp", "Gü" and then "G".
    input_.PushKey(Key::Backspace, false);
    input_.PushKey(Key::Backspace, true);
    input_.PushKey(Key::Backspace, false);
    input_.PushKey(Key::Backspace, true);
    input_.PushKey(Key::Backspace, false);
    input_.PushKey(Key::Backspace, true);
    Frame();
    EXPECT_EQ(field->text(), "G");  // and "ü" went as one character
    // Enter ends the edit: the focus goes, the request for typed text is withdrawn and onEndEdit
    // receives the final text.
    input_.PushKey(Key::Enter, true);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input_.textInputActive());
    EXPECT_EQ(ended, "G");

    field->contentType = ui::ContentType::Password;
    // Text set from code is cut to the limit as well. text() keeps the real characters, while the
    // display and the label get one star for each, without a frame in between.
    field->SetText("s3cretlong");
    EXPECT_EQ(field->text(), "s3cre");
    EXPECT_EQ(field->DisplayText(), "*****");
    EXPECT_EQ(label.text, "*****");
}

// A read-only field must refuse focus by click and by OnSubmit, because focus is what turns on
// text input and lets keys edit.
TEST_F(PointerRoutingTest, AReadOnlyFieldShowsItsTextButNeverEdits) {
    ui::Canvas& canvas = MakeCanvas("Form", 0);
    ui::Image& box = ui::CreateImage(canvas.gameObject(), "Name", Color::White(), {600, 80});
    auto* field = box.gameObject().AddComponent<ui::InputField>();
    ui::Text& label = ui::CreateText(box.gameObject(), "Text", "", 30, Color::Black());
    field->textComponent = &label;
    field->readOnly = true;
    field->SetText("Host Name");  // code may still set it
    Frame();
    Click(kCentre);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input_.textInputActive());
    input_.PushText("x");
    input_.PushKey(Key::Backspace, true);
    Frame();
    EXPECT_EQ(field->text(), "Host Name");
    EXPECT_EQ(label.text, "Host Name");
    field->OnSubmit();
    EXPECT_FALSE(field->isFocused());
    // Editable again, the same click starts an edit.
    field->readOnly = false;
    // The Backspace pressed above is still down, so it is released before the field becomes
    // editable and takes focus.
    input_.PushKey(Key::Backspace, false);
    Click(kCentre);
    EXPECT_TRUE(field->isFocused());
}

// Keys and the D-pad move one shared selection, and Enter or the South button presses the selected
// control. Movement stays on the top canvas.
TEST_F(PointerRoutingTest, KeyboardAndControllerNavigateBetweenControlsAndSubmit) {
    ui::Canvas& canvas = MakeCanvas("Menu", 0);
    int clicks[3] = {0, 0, 0};
    ui::Button* buttons[3];
    // The buttons are placed at y 200, 0 and -200, so index 0 is the highest and Down raises the
    // index.
    for (int i = 0; i < 3; ++i) buttons[i] = &MakeButton(canvas, &clicks[i], {0, 200.0f - 200.0f * static_cast<float>(i)});
    ui::Canvas& behind = MakeCanvas("Behind", -1);
    int behindClicks = 0;
    // This button lies to the right of the column but on a lower canvas. It would be the natural
    // target of Right if navigation looked beyond the top canvas.
    MakeButton(behind, &behindClicks, {600, 0});
    Frame();

    input_.PushKey(Key::Down, true);  // nothing selected: the first control of the top canvas
    Frame();
    EXPECT_EQ(ui_.selected(), buttons[0]);
    input_.PushKey(Key::Down, false);
    input_.PushButton(0, GamepadButton::DpadDown, true);
    Frame();
    EXPECT_EQ(ui_.selected(), buttons[1]);
    input_.PushButton(0, GamepadButton::DpadDown, false);
    input_.PushKey(Key::Right, true);  // nothing to the right on this canvas
    Frame();
    EXPECT_EQ(ui_.selected(), buttons[1]);
    input_.PushKey(Key::Right, false);
    input_.PushButton(0, GamepadButton::South, true);
    Frame();
    EXPECT_EQ(clicks[1], 1);
    input_.PushButton(0, GamepadButton::South, false);
    // Up is pressed twice within one frame. The selection ends on the highest button and does not
    // wrap round to the lowest.
    input_.PushKey(Key::Up, true);
    input_.PushKey(Key::Up, false);
    input_.PushKey(Key::Up, true);
    Frame();
    EXPECT_EQ(ui_.selected(), buttons[0]);
    input_.PushKey(Key::Enter, true);
    Frame();
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(behindClicks, 0);
}

// A control that only a pointer should reach (a match's pause button, where arrows
// steer and Space rushes) is never selected by keys or a controller, so Space cannot
// press it.
TEST_F(PointerRoutingTest, ANonNavigableControlIsNeverSelectedByKeys) {
    // The pause button is placed above the other one, so Up from the other button would lead to it
    // if it were not skipped.
    ui::Canvas& canvas = MakeCanvas("Hud", 0);
    int pauseClicks = 0, otherClicks = 0;
    ui::Button& pause = MakeButton(canvas, &pauseClicks, {0, 200});
    pause.navigable = false;
    ui::Button& other = MakeButton(canvas, &otherClicks, {0, 0});
    Frame();
    for (Key k : {Key::Down, Key::Up, Key::Left, Key::Right}) {
        input_.PushKey(k, true);
        input_.PushKey(k, false);
        Frame();
        EXPECT_NE(ui_.selected(), &pause);
    }
    // The first key selects the only navigable button, and the remaining directions have nowhere
    // to go, so it is still selected.
    EXPECT_EQ(ui_.selected(), &other);
    input_.PushKey(Key::Space, true);
    input_.PushKey(Key::Space, false);
    Frame();
    EXPECT_EQ(pauseClicks, 0);
    EXPECT_EQ(otherClicks, 1);
    // Only non-navigable controls: keys select nothing and Space presses nothing.
    other.navigable = false;
    // Drops the selection left by the keys above, so that Down has to look for a first control and
    // finds none.
    ui_.SetSelected(nullptr);
    input_.PushKey(Key::Down, true);
    input_.PushKey(Key::Space, true);
    Frame();
    EXPECT_EQ(ui_.selected(), nullptr);
    // The total is still the single click made before, so Space did nothing without a selection.
    EXPECT_EQ(pauseClicks + otherClicks, 1);
}

}  // namespace
}  // namespace reef::test
