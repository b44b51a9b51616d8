/*
 * Shows the loading screen with a clock in place of real start-up work. ShowLoadingDemo registers
 * the template if needed, finds or creates the manager, then passes a callback that Loading polls
 * every frame. That callback keeps a reference to the engine, so the engine must outlive the
 * screen.
 */
#include "ui/menus/LoadingDemo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "gui/GUIManager.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "ui/menus/Loading.h"
#include "ui/menus/LoadingScreen.h"

namespace reef {

void ShowLoadingDemo(Engine& engine, float seconds) {
    if (!engine.templates().Has(kLoadingTemplate)) RegisterLoadingScreen(engine);
    GUIManagerBase* manager = GUIManagerBase::Instance();
    if (!manager) manager = CreateGUIManager(engine);
    if (!manager) return;
    const double start = engine.clock().realtimeSinceStartup;
    // The floor keeps the division in the callback valid when `seconds` is zero or negative.
    const float span = std::max(seconds, 0.01f);
    Loading::Data data;
    // Eased, in the uneven steps of a real start-up.
    data.GetProgress = [&engine, start, span] {
        float t = static_cast<float>(engine.clock().realtimeSinceStartup - start) / span;
        float stepped = t + 0.04f * std::sin(t * 11.0f);
        // The clamp must come before pow, because a negative base with the exponent 1.6 gives NaN.
        // Halfway, t = 0.5 gives stepped 0.47 and a result of about 0.64. At t = 1 the sine is
        // close to -1, so stepped is 0.96 and the label still reads 99%; the bar is full about 4%
        // later.
        return std::min(1.0f, 1 - std::pow(1 - std::clamp(stepped, 0.0f, 1.0f), 1.6f));
    };
    manager->ShowGUI(GUIName::GUI_LoadingHandler, {data});
    if (Loading* view = manager->GetGUI<Loading>(GUIName::GUI_LoadingHandler)) {
        view->onBackKeyAndroid.AddListener([] {
            if (GUIManagerBase* m = GUIManagerBase::Instance()) m->HideGUI(GUIName::GUI_LoadingHandler);
        });
    }
}

bool ScreensOwnBackKey() {
    GUIManagerBase* manager = GUIManagerBase::Instance();
    return manager && (manager->HasGUIShowed() || manager->BackKeyTakenThisFrame());
}

}  // namespace reef
