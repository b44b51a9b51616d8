// The settings screen's graphics quality row: a "Quality" label and a button that shows
// the player's choice (Auto, Low, Medium, High) and steps to the next one on each press.
// The choice is saved and applied at once; Auto names the profile it draws at.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace reef {

class GameObject;
namespace ui {
class Text;
}

class QualityChoiceButton : public Component {
public:
    ui::Text* caption = nullptr;

    // Steps the choice on (High wraps to Auto), saves and applies it.
    void OnQualityClicked();
    // What the button reads for the stored choice: "Auto (High)", "Low", ...
    static std::string CaptionText();

protected:
    void OnEnable() override;

private:
    void Refresh();
};

// Builds the row into `row` (an empty element of the settings card).
void BuildQualityRow(GameObject& row);

}  // namespace reef
