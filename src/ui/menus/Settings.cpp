/*
 * Lays out the settings dialog on a Settings view and registers it with its handler. The switches
 * and the quality row come from shared builders, stacked from the top down, while the behaviour
 * behind the switches and the config button lives in the SettingsToggles base.
 */
#include "ui/menus/Settings.h"

#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/menus/MenuArt.h"
#include "ui/menus/MenuKit.h"
#include "ui/menus/SettingsHandler.h"
#include "ui/menus/SettingsQuality.h"
#include "ui/menus/SettingsRows.h"

namespace reef {

void BuildSettingsScreen(GameObject& root) {
    using namespace ui;
    auto* view = root.AddComponent<Settings>();
    view->isCheckScale = false;  // the canvas fits itself
    GameObject& k = menu::DialogCard(root, 40, 0.6f, {820, 900});
    menu::Label(k, "Title", "SETTINGS", 90, menu::kYellow, {700, 120}, {0, 360});
    Button& close = menu::IconButton(k, "CloseButton", 100, menu::kRed, menu::IconClose, {360, 400});
    // OnClose goes through SettingsToggles::Hide, so closing also asks for the user record to be
    // saved.
    close.onClick.AddListener([view] { view->OnClose(); });
    // Rows land at y 200, 60 and -80, and the returned -220 places the quality row below. Adding a
    // switch row moves the quality row down by itself, but not the config button, whose position
    // is fixed.
    float next = BuildSwitchRows(*view, k, 200, 140);
    RectTransform& quality = CreateElement(k, "QualityRow");
    quality.sizeDelta = {700, 120};
    quality.anchoredPosition = {0, next};
    BuildQualityRow(quality.gameObject());
    Button& config = menu::TextButton(k, "ShowConfigButton", "v1.0", menu::kGrey, {200, 70}, {0, -380});
    // Taps are counted in the base class. Settings does not override OnConfigOpening, so nothing
    // extra runs before the developer screen opens.
    config.onClick.AddListener([view] { view->OnShowConfigClicked(); });
}

void RegisterSettingsScreen(Engine& engine) {
    engine.templates().Register("Settings", [](GameObject& root) { BuildSettingsScreen(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_SettingsHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<SettingsHandler>();
        // Must match the template name registered above, as the handler finds its screen by it.
        h->guiTemplate.name = "Settings";
        h->guiName = "Settings";
        return h;
    });
}

}  // namespace reef
