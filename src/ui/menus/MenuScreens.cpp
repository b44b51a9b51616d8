/*
 * Registers the three menu screens and opens screens owned by other parts of the game by their
 * slot index.
 */
#include "ui/menus/MenuScreens.h"

#include "gui/GUIHandlerBase.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "ui/menus/ChoseFish.h"
#include "ui/menus/PauseGame.h"
#include "ui/menus/Settings.h"

namespace reef {

void RegisterMenuScreens(Engine& engine) {
    RegisterChoseFishScreen(engine);
    RegisterPauseGameScreen(engine);
    RegisterSettingsScreen(engine);
}

bool OpenOtherScreen(int index, const GUIArgs& parameter, const char* why) {
    GUIManagerBase* gui = GUIManagerBase::Instance();
    GUIHandlerBase* h = gui ? gui->GetHandler<GUIHandlerBase>(index) : nullptr;
    // A handler alone isn't enough: its template must also be registered with the engine. Checking
    // first turns an absent screen into a log line and false, with `why` naming it.
    if (!h || !h->guiTemplate.valid() || !h->gameObject().engine().templates().Has(h->guiTemplate.name)) {
        Log::Info(std::string("[Menus] The ") + why + " screen is not in the game yet; nothing opens");
        return false;
    }
    return gui->ShowGUI(index, parameter);
}

}  // namespace reef
