/*
 * Registers the three match screens and, for a match run on its own, also creates the screen
 * manager.
 */
#include "ui/match/MatchScreens.h"

#include "gui/GUIManager.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/match/UIGamePlay.h"
#include "ui/match/UIRanking.h"
#include "ui/match/UITutorial.h"

namespace reef {

void RegisterMatchScreens(Engine& engine) {
    RegisterGamePlayScreen(engine);
    RegisterRankingScreen(engine);
    RegisterTutorialScreen(engine);
}

void InstallMatchScreens(Engine& engine) {
    RegisterMatchScreens(engine);
    // Without a manager the screens stay registered and nothing is kept across loads.
    if (GUIManager* screens = CreateGUIManager(engine)) engine.DontDestroyOnLoad(&screens->gameObject());
}

}  // namespace reef
