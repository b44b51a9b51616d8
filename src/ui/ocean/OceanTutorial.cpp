#include "ui/ocean/OceanTutorial.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "ui/ocean/CopiedButton.h"
#include "ui/ocean/MapOcean.h"
#include "ui/ocean/OceanChild.h"
#include "ui/ocean/ChoseOceanPopup.h"

namespace reef {

namespace {
ui::Button* ButtonNamed(GameObject& root, const char* name) {
    ui::Button* found = nullptr;
    root.ForEachInTree([&](GameObject& o) {
        if (!found && o.name == name) found = o.GetComponent<ui::Button>();
    });
    return found;
}

// The map button of the live home (fish selection) or end screen, if that screen is there.
ui::Button* LiveMapButton(OceanTutorial::Placement placement) {
    GUIManagerBase* gui = GUIManagerBase::Instance();
    if (!gui) return nullptr;
    int index = placement == OceanTutorial::Placement::Home ? GUIName::GUI_ChoseFishHandler : GUIName::GUI_EndGameV2Handler;
    if (index < 0 || index >= static_cast<int>(gui->listHandler.size())) return nullptr;
    GUIHandlerBase* handler = gui->listHandler[static_cast<size_t>(index)];
    if (!handler || !handler->guiObject || !handler->guiObject->activeInHierarchy()) return nullptr;
    // A map button the screen keeps hidden (the oceans not open yet) has nothing to show.
    ui::Button* button = ButtonNamed(*handler->guiObject, OceanTutorial::kMapButtonName);
    return button && button->gameObject().activeInHierarchy() ? button : nullptr;
}
}  // namespace

void OceanTutorial::Show(Placement placement) {
    gameObject().SetActive(true);
    if (control) control->SetActive(false);
    for (GameObject* panel : {step1_endgame, step1_home, step2, step3, step4})
        if (panel) panel->SetActive(false);
    // The presenter's "nocrown" pose: she has no crown to show yet.
    if (presenterCrown) presenterCrown->SetActive(false);
    Step1(placement);
}

void OceanTutorial::DropClone() {
    if (cloneButton) {
        GameObject& go = cloneButton->gameObject();
        go.SetActive(false);
        go.SetParent(nullptr);
        go.engine().Destroy(&go);
    }
    cloneButton = nullptr;
    originButton = nullptr;
}

CopiedButton* OceanTutorial::CopyUnder(GameObject* panel, const char* name, ui::Button* source, std::function<void()> next) {
    DropClone();
    if (!panel || !source) return nullptr;
    originButton = source;
    cloneButton = &CopiedButton::Create(*panel, name, *source, std::move(next));
    return cloneButton;
}

void OceanTutorial::Step1(Placement placement) {
    step_ = 1;
    GameObject* panel = placement == Placement::Home ? step1_home : step1_endgame;
    if (panel) panel->SetActive(true);
    ui::Button* source = FindMapButton ? FindMapButton(placement) : LiveMapButton(placement);
    if (!source) {
        // Opened without that screen (by index, or the screen went away): there is no
        // button to point at, and a hidden ocean screen would leave the player stuck.
        Log::Info("[OceanTutorial] No map button to copy; starting at the ocean screen");
        Step2();
        return;
    }
    CopyUnder(panel, "TutorialMapButton", source, [this] { Step2(); });
}

void OceanTutorial::Step2() {
    if (step_ != 1) return;
    step_ = 2;
    DropClone();
    if (step1_home) step1_home->SetActive(false);
    if (step1_endgame) step1_endgame->SetActive(false);
    if (control) control->SetActive(true);
    if (step2) step2->SetActive(true);
}

void OceanTutorial::Step3() {
    if (step_ != 2) return;
    step_ = 3;
    if (step2) step2->SetActive(false);
    if (step3) step3->SetActive(true);
    OceanChild* atlantic = nullptr;
    if (screen)
        for (OceanChild* child : screen->OceanChilds)
            if (child && child->mapId == "atlantic") atlantic = child;
    if (atlantic && atlantic->OceanButton) CopyUnder(step3, "TutorialOceanButton", atlantic->OceanButton, [this] { Step4(); });
    else DropClone();
}

void OceanTutorial::Step4() {
    if (step_ != 3) return;
    step_ = 4;
    if (step3) step3->SetActive(false);
    if (step4) step4->SetActive(true);
    ui::Button* play = screen && screen->choseMapPopup ? screen->choseMapPopup->playButton : nullptr;
    // The copy goes where play is once the popup has been laid out; until then Follow waits.
    if (play) CopyUnder(step4, "TutorialPlayButton", play, [this] { End(); });
    else DropClone();
}

void OceanTutorial::End() {
    if (step_ == 0) return;
    step_ = 0;
    DropClone();
    for (GameObject* panel : {step1_endgame, step1_home, step2, step3, step4})
        if (panel) panel->SetActive(false);
    if (control) control->SetActive(true);
    MapOcean::SetIsFinishTutorial(true);
    gameObject().SetActive(false);
}

void OceanTutorial::Close() {
    step_ = 0;
    DropClone();
    for (GameObject* panel : {step1_endgame, step1_home, step2, step3, step4})
        if (panel) panel->SetActive(false);
    if (control) control->SetActive(true);
    gameObject().SetActive(false);
}

void OceanTutorial::LateUpdate() {
    // The spotlight's hole follows the copy, so the real button shows through it.
    if (!spotlight) return;
    auto* self = spotlight->gameObject().GetComponent<ui::RectTransform>();
    Rect hole{};
    if (cloneButton && self) {
        cloneButton->Follow();
        Rect r = cloneButton->screenRect();
        if (r.width > 0 && r.height > 0) {
            Vector2 lo = self->ScreenToLocal({r.x, r.y}), hi = self->ScreenToLocal({r.x + r.width, r.y + r.height});
            hole = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
    }
    MapOcean::SetSpotlightHole(*spotlight, hole);
}

}  // namespace reef
