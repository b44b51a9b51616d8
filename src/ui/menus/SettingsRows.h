// The toggle controls of the pause and settings screens: round icon buttons with an
// "off" slash (pause), or rows with an icon, a name and a sliding switch (settings).
// Both wire the view's two-state looks and click operations; the buttons are named
// MusicButton, SoundButton and HapticButton.
#pragma once

#include "platform/core/Math.h"

namespace reef {

class GameObject;
class SettingsToggles;

void BuildRoundToggles(SettingsToggles& view, GameObject& parent, Vector2 centre);
// Rows from `top` down, `step` apart; returns the y of the next free row.
float BuildSwitchRows(SettingsToggles& view, GameObject& parent, float top, float step);

}  // namespace reef
