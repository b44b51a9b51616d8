// The ocean map upright (its grid goes two by two by itself): the tutorial's presenter
// and speech bubble under the title instead of over the close button, its next and skip
// buttons above the banner strip.
#pragma once

namespace reef {
class GameObject;

void PortraitOcean(GameObject& canvas);
}  // namespace reef
