// The popups upright: the canvas switches to the 1080 x 1920 reference and the popup's
// panel (named `panel` under the canvas; none for a bare overlay) grows to the width of
// the screen less a margin.
#pragma once

namespace reef {
class GameObject;
}

namespace reef::ui::popup {

void PortraitPopup(GameObject& canvas, const char* panel);

}  // namespace reef::ui::popup
