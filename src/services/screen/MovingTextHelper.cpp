/*
 * Setting a name writes it to both labels, measures it once and lays the copies end to end.
 * CheckNeedScroll then compares the width with the box, and its answer decides whether the
 * per-frame step moves anything. The offsets live in fields and are copied to the rectangles, and
 * bInitDone holds the step back until the layout is done.
 */
#include "services/screen/MovingTextHelper.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace reef {

void MovingTextHelper::SetSongNameAndInit(const std::string& _songName) {
    bInitDone = false;
    if (!text1 || !text2) return;
    text1->text = _songName;
    text2->text = _songName;
    textWidth = text1->PreferredSize().x;
    // Each copy's box is as wide as the text, so it draws whole wherever it scrolls to.
    for (ui::Text* t : {text1, text2}) {
        ui::RectTransform& rt = ui::RectOf(t->gameObject());
        rt.SetAnchor({0, 0.5f});
        rt.pivot = {0, 0.5f};
        rt.sizeDelta = {textWidth, rt.sizeDelta.y};
    }
    // The boxes hang from their left edges, so a text 300 wide starts its copies at 0 and 300, end
    // to end.
    v2Text1 = {0, 0};
    v2Text2 = {textWidth, 0};
    ui::RectOf(text1->gameObject()).anchoredPosition = v2Text1;
    ui::RectOf(text2->gameObject()).anchoredPosition = v2Text2;
    CheckNeedScroll();
    bInitDone = true;
}

void MovingTextHelper::CheckNeedScroll() {
    if (!text1 || !text2) return;
    text1->gameObject().SetActive(true);
    auto* rt = GetComponent<ui::RectTransform>();
    float boxWidth = rt ? rt->size().x : 0;
    // A computed width of zero or less falls back to the rectangle's sizeDelta.
    if (rt && boxWidth <= 0) boxWidth = rt->sizeDelta.x;
    bNeedScroll = textWidth > boxWidth;
    text2->gameObject().SetActive(bNeedScroll);
    // A text that fits is centred in its box instead of hugging the left edge.
    if (!bNeedScroll) {
        v2Text1 = {(boxWidth - textWidth) * 0.5f, 0};
        ui::RectOf(text1->gameObject()).anchoredPosition = v2Text1;
    }
}

void MovingTextHelper::Update() {
    if (!bInitDone || !bNeedScroll || !text1 || !text2) return;
    v2Text1.x -= 1;
    v2Text2.x -= 1;
    // With a width of 100, x counts down to -100; the next step, -101, puts the copy back at 100,
    // behind the other one.
    if (v2Text1.x < -textWidth) v2Text1.x = textWidth;
    if (v2Text2.x < -textWidth) v2Text2.x = textWidth;
    ui::RectOf(text1->gameObject()).anchoredPosition = v2Text1;
    ui::RectOf(text2->gameObject()).anchoredPosition = v2Text2;
}

}  // namespace reef
