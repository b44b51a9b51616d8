// The strip at the bottom centre of the screen that the banner advertisement covers, in
// the units of the 1920 x 1080 reference canvas. Screens that show the banner keep their
// controls out of it, and dialogs over them centre in the space above it.
#pragma once

namespace reef::ads {

inline constexpr float kBannerStripWidth = 640;
inline constexpr float kBannerStripHeight = 100;

}  // namespace reef::ads
