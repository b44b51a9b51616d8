// The ocean selection screen (screen slot GUI_MapOceanHandler): one entry per ocean of
// the tables, each with its picture; choosing one opens the ocean popup, whose play
// starts a match there. The first showings carry the guided overlay (OceanTutorial).
// Shown with an OceanTutorial::Placement (or its number) saying where it was opened from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/GUIBase.h"
#include "platform/core/Math.h"
#include "ui/ocean/OceanTutorial.h"

namespace reef {

class ChoseOceanPopup;
class OceanChild;
namespace ui {
class Image;
}

class MapOcean : public GUIBase {
public:
    static constexpr const char* TutorialKey = "MapOceanTutorialFinished";

    // Starts a match (the flow sets it: GameService::PlayGame).
    static inline std::function<void(const std::string& playerName, const std::string& fishId,
                                     const std::string& bladeId, const std::string& mapId)>
        OnPlayGame;

    std::vector<OceanChild*> OceanChilds;
    ChoseOceanPopup* choseMapPopup = nullptr;
    OceanTutorial* tutorial = nullptr;
    OceanChild* curOceanChildSelected = nullptr;
    OceanTutorial::Placement placement = OceanTutorial::Placement::Home;

    static bool IsFinishTutorial();
    // Stores the flag and flushes the store at once.
    static void SetIsFinishTutorial(bool value);

    bool Show(const GUIArgs& parameter) override;
    void OnEndShowing() override;
    void OnCloseClicked();
    // The back key closes the ocean popup first, else the ocean screen (a guided walk
    // still on is left for next time).
    void OnBackKeyAndroid() override;
    void OnOceanChildClicked(OceanChild& child);

    // Whether the player may play this ocean now: free oceans, unlocked ones and the
    // one already chosen.
    static bool IsPlayable(const std::string& mapId);
    static void SetSpotlightHole(ui::Image& spotlight, Rect hole);

    GameObject* oceanGrid = nullptr;

protected:
    void Update() override;

private:
    int orientation_ = -1;
};

void RegisterOceanScreen(Engine& engine);
void BuildOceanScreen(GameObject& root);

}  // namespace reef
