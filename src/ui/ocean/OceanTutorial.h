// The guided overlay of the ocean screen's first showings: tap the map button (on the
// home or the end screen), read the ocean screen, tap the ocean "atlantic", tap play.
// Each step's button is a copy over the real one; the overlay dims the rest. Finishing
// stores the "MapOceanTutorialFinished" preference at once.
#pragma once

#include <functional>

#include "platform/core/Component.h"

namespace reef {

class CopiedButton;
class GameObject;
class MapOcean;
namespace ui {
class Button;
class Image;
}  // namespace ui

class OceanTutorial : public Component {
public:
    enum class Placement { Home = 0, EndGame = 1 };

    // The object name of the map button on the home and the end screens.
    static constexpr const char* kMapButtonName = "MapButton";
    // Where step 1 finds the map button of the home or the end screen (tests set it;
    // the default looks for the object kMapButtonName in that screen).
    static inline std::function<ui::Button*(Placement)> FindMapButton;

    MapOcean* screen = nullptr;
    GameObject* control = nullptr;
    GameObject* girlAnimator = nullptr;  // the presenter
    GameObject* presenterCrown = nullptr;  // the "nocrown" pose hides it
    GameObject* step1_endgame = nullptr;
    GameObject* step1_home = nullptr;
    GameObject* step2 = nullptr;
    GameObject* step3 = nullptr;
    GameObject* step4 = nullptr;
    CopiedButton* cloneButton = nullptr;
    ui::Button* originButton = nullptr;
    ui::Image* spotlight = nullptr;

    void Show(Placement placement);
    void Step2();
    // The step 2 panel's button.
    void Step3();
    void Step4();
    void End();
    // Takes the overlay down where it is, without finishing it (it comes back next time).
    void Close();
    // 1 to 4 while the overlay is up; 0 when it is not.
    int step() const { return step_; }

protected:
    void LateUpdate() override;

private:
    void Step1(Placement placement);
    void DropClone();
    CopiedButton* CopyUnder(GameObject* panel, const char* name, ui::Button* source, std::function<void()> next);
    int step_ = 0;
};

}  // namespace reef
