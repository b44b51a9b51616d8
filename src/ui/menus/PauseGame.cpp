/*
 * Builds the pause dialog and passes its resume and home presses to callbacks supplied by whoever
 * opens it. Show stores those callbacks and sets the home button's visibility before the shared
 * toggle code loads the switches. The banner ad is tied to the screen, requested once showing ends
 * and withdrawn when hiding begins. Registration ties the builder to the handler through one
 * template name.
 */
#include "ui/menus/PauseGame.h"

#include "gui/GUIHandlerBase.h"
#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "persistence/session/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "services/ads/AdsMAXManager.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/PauseGameHandler.h"
#include "ui/menus/SettingsRows.h"

namespace reef {

bool PauseGame::Show(const GUIArgs& parameter) {
    // With no arguments the callbacks from the previous showing stay in place. With arguments that
    // yield no Data, both are cleared, so the buttons do nothing.
    if (!parameter.empty()) {
        const Data* d = GUIArg<Data>(parameter, 0);
        data = d ? *d : Data{};
    }
    // A TutorialSession of 1 hides the home button; 0 or less shows it. It is set on each showing
    // because the same view can be shown again later.
    if (HomeGo) HomeGo->SetActive(GameSession::Instance().TutorialSession <= 0);
    return SettingsToggles::Show(parameter);
}

void PauseGame::OnEndShowing() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->ShowBannerAds();
}

void PauseGame::OnBeginHidding() {
    if (AdsMAXManager* ads = AdsMAXManager::GetInstance(false)) ads->HideBannerAds();
}

void PauseGame::OnHomeClicked() {
    // The test is needed because calling an empty std::function throws.
    if (data.OnHomeClicked) data.OnHomeClicked();
}

void PauseGame::OnResumeClicked() {
    if (data.OnResumClicked) data.OnResumClicked();
}

// Reached from the fifth tap on the config button, so the match's resume callback runs before the
// developer screen is opened.
void PauseGame::OnConfigOpening() { OnResumeClicked(); }

void BuildPauseGameScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<PauseGame>();
    // Over the HUD and its ranking.
    view->isCheckScale = false;  // the canvas fits itself
    GameObject& k = menu::DialogCard(root, 60, 0.65f, {760, 760});
    menu::Label(k, "Title", "PAUSED", 100, menu::kYellow, {700, 130}, {0, 290});
    BuildRoundToggles(*view, k, {0, 140});
    Button& resume = menu::TextButton(k, "ResumeButton", "RESUME", menu::kGreen, {480, 130}, {0, -90}, menu::IconPlay);
    resume.onClick.AddListener([view] { view->OnResumeClicked(); });
    Button& home = menu::TextButton(k, "HomeButton", "HOME", menu::kOrange, {480, 120}, {0, -235}, menu::IconHome);
    home.onClick.AddListener([view] { view->OnHomeClicked(); });
    // Show toggles the button through this pointer and skips that step while it is null.
    view->HomeGo = &home.gameObject();
    Button& config = menu::IconButton(k, "ShowConfigButton", 70, menu::kGrey, menu::IconWrench, {320, -320});
    config.onClick.AddListener([view] { view->OnShowConfigClicked(); });
}

void RegisterPauseGameScreen(Engine& engine) {
    engine.templates().Register("PauseGame", [](GameObject& root) { BuildPauseGameScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_PauseGameHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<PauseGameHandler>();
        // This must equal the name passed to Register above, or the handler would ask for a
        // template that was not registered here.
        h->guiTemplate.name = "PauseGame";
        h->guiName = "PauseGame";
        return h;
    });
}

}  // namespace reef
