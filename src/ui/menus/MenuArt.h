// The procedural art the menus share with the loading screen: the reef background
// (light rays, far fish, sea floor with weed, rising bubbles), a simple fish shape, and
// the small icons drawn on the menus' buttons.
#pragma once

#include "platform/core/Math.h"

namespace reef::ui {
class UiPainter;
}

namespace reef::menu {

using ui::UiPainter;

// A stable pseudo-random 0..1 per index, so the scenery is the same every run.
float Hash01(int i, float salt);

void DrawFishShape(UiPainter& p, const Affine2& world, Vector2 at, float size, bool facingRight, Color body, Color fin);
// The animated reef behind the loading screen and the menus.
void DrawReefBackground(UiPainter& p, const Affine2& world, const Rect& r, float alpha);

// Button icons, drawn white (or `tint`) in the middle of `r`.
void IconPlay(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconGear(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconVideo(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconLock(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconArrowLeft(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconArrowRight(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconHome(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconClose(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconMusic(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconSound(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconHaptic(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconMap(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconCheck(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconShop(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconStar(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconInfo(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconPencil(UiPainter& p, const Affine2& w, const Rect& r, float a);
// A phone with a plus on its screen (the home-screen shortcut) and a friend with a
// plus beside (an invitation).
void IconShortcut(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconInvite(UiPainter& p, const Affine2& w, const Rect& r, float a);
void IconWrench(UiPainter& p, const Affine2& w, const Rect& r, float a);
// A slash over a setting's icon when it is off.
void IconOffSlash(UiPainter& p, const Affine2& w, const Rect& r, float a);

}  // namespace reef::menu
