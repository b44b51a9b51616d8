/*
 * Shows or hides the badge by alpha and text, leaving its objects active.
 */
#include "ui/menus/NotificationIcon.h"

#include "platform/core/TextFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace reef {

void NotificationIcon::Init(int number) {
    // The limit itself stays hidden: with minimum 0, a count of 0 hides the badge and 1 shows it.
    shown_ = number > minimum;
    if (imgBg) imgBg->color = shown_ ? imgBg->color.WithAlpha(1) : imgBg->color.WithAlpha(0);
    if (imgBg) imgBg->outlineColor = imgBg->outlineColor.WithAlpha(shown_ ? 1.0f : 0.0f);
    if (imgBg) imgBg->shadowColor = imgBg->shadowColor.WithAlpha(shown_ ? 0.35f : 0.0f);
    if (txtNumberNotify) txtNumberNotify->text = shown_ ? text::Format("{0}", number) : std::string();
}

}  // namespace reef
