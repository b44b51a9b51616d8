/*
 * Shows the stored quality choice on a button and moves to the next choice on each press. The
 * caption is rebuilt from QualitySettings whenever the component is enabled or pressed, so the
 * button keeps no copy of the choice.
 */
#include "ui/menus/SettingsQuality.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/device/QualitySettings.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"

namespace reef {

using namespace ui;

std::string QualityChoiceButton::CaptionText() {
    const QualityChoice choice = QualitySettings::Choice();
    std::string text = QualitySettings::ChoiceName(choice);
    // Only Auto hides which level is in use, so it alone gets a suffix. Five profiles fold into
    // three words: VeryLow and Low both read "(Low)". An unlisted profile adds nothing.
    if (choice == QualityChoice::Auto) {
        switch (QualitySettings::EffectiveProfile()) {
        case ProfileRange::VeryLow:
        case ProfileRange::Low: text += " (Low)"; break;
        case ProfileRange::Mid: text += " (Medium)"; break;
        case ProfileRange::High:
        case ProfileRange::VeryHigh: text += " (High)"; break;
        default: break;
        }
    }
    return text;
}

void QualityChoiceButton::OnQualityClicked() {
    const auto choices = QualitySettings::Choices();
    const QualityChoice current = QualitySettings::Choice();
    // A stored choice missing from the list counts as the first entry, so a press moves to the
    // second.
    size_t at = 0;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == current) at = i;
    // The remainder wraps the end to the start: with four choices, index 3 gives 4 % 4 = 0. The
    // list must not be empty.
    QualitySettings::SetChoice(choices[(at + 1) % choices.size()]);
    Refresh();
}

void QualityChoiceButton::OnEnable() { Refresh(); }

void QualityChoiceButton::Refresh() {
    // The builder sets the caption after adding the component, so an enable that comes earlier
    // finds it null.
    if (caption) caption->text = CaptionText();
}

void BuildQualityRow(GameObject& row) {
    Text& label = menu::Label(row, "QualityLabel", "Quality", 52, Color::White(), {300, 80}, {-130, 0});
    label.alignment = TextAnchor::MiddleLeft;
    Button& button = menu::TextButton(row, "QualityButton", QualityChoiceButton::CaptionText(), menu::kBlue,
                                      {330, 96}, {170, 0});
    auto* view = button.gameObject().AddComponent<QualityChoiceButton>();
    view->caption = button.gameObject().GetComponentInChildren<Text>(true);
    button.onClick.AddListener([view] { view->OnQualityClicked(); });
}

}  // namespace reef
