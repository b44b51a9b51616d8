// The small count badge of the selection screen: the number of fish (or blades) the
// player may use, hidden while it is not above `minimum`.
#pragma once

#include "platform/core/Component.h"

namespace reef {

namespace ui {
class Image;
class Text;
}  // namespace ui

class NotificationIcon : public Component {
public:
    ui::Image* imgBg = nullptr;
    ui::Text* txtNumberNotify = nullptr;
    int minimum = 0;

    void Init(int number);
    bool shown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace reef
