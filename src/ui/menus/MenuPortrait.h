// The menus' arrangements for a window held upright (see OrientationLayout): each
// screen's build function calls its one after building the landscape layout.
#pragma once

namespace reef {
class ChoseFish;
class GameObject;
}  // namespace reef

namespace reef::menu {

// Fish selection and its shop: the name, ladder step and settings across the top, the
// preview big in the middle with its arrows beside it, the blade row under it, shop
// and play as wide buttons above the banner strip; the shop's grid below a small preview.
void PortraitChoseFish(ChoseFish& view, GameObject& canvas);

// A dialog card as wide as the upright screen allows, above the banner strip.
void PortraitDialog(GameObject& canvas, GameObject& card);

}  // namespace reef::menu
