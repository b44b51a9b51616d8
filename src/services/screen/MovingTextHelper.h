// A marquee for a label too long for its box (player names, ocean descriptions): two
// copies of the text follow each other leftwards, one unit per frame, in an endless
// loop without a gap. A text that fits stays still and its second copy is hidden. The
// helper's own rectangle is the box; a RectMask on it clips the copies.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace reef {

namespace ui {
class Text;
}

class MovingTextHelper : public Component {
public:
    ui::Text* text1 = nullptr;
    ui::Text* text2 = nullptr;
    float textWidth = 0;
    Vector2 v2Text1, v2Text2;
    bool bNeedScroll = false;
    bool bInitDone = false;

    // Both labels get the text; the loop starts over from the left.
    void SetSongNameAndInit(const std::string& _songName);
    void CheckNeedScroll();

protected:
    void Update() override;
};

}  // namespace reef
