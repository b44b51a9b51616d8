// The guided match's fish-change panel: after a death ("Unlucky ...") or a win
// ("Amazing! ...") it offers the fish not yet played in the guided sessions, one at a
// time with previous / next, and answers (true, id) on Continue or (false, "") on
// Home, or at once when no fish is left to offer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace reef {

class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui

class TutorialChangeFish : public Component {
public:
    using Callback = std::function<void(bool isContinue, const std::string& fishId)>;

    ui::Image* fishRenderer = nullptr;  // the preview of the selected fish
    ui::Text* messageText = nullptr;
    std::vector<GameObject*> btnChoses;  // previous and next
    GameObject* panel = nullptr;         // what Show shows and the answers hide
    std::vector<std::string> fishList;
    int fishIndexSelected = 0;

    void Show(bool isDead, Callback callback);
    void OnPrevious() { Step(-1); }
    void OnNext() { Step(1); }
    void OnContinue();
    void OnHome();
    bool shown() const;
    const std::string& selectedId() const;

private:
    void Step(int by);
    void Preview();
    Callback callback_;
    bool listMade_ = false;
};

}  // namespace reef
