/*
 * Builds the waiting overlay and registers it, as a template and as the handler that names that
 * template. The popup has no logic of its own here: the spinner's art works out its dots from the
 * clock at each drawing.
 */
#include "ui/popups/LoadingAdsPopup.h"

#include <cmath>

#include "gui/GUIName.h"
#include "gui/GUIScreenRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPainter.h"
#include "ui/match/MatchUiKit.h"
#include "ui/popups/PopupKit.h"
#include "ui/popups/PopupPortrait.h"

namespace reef {

namespace {
constexpr const char* kTemplate = "LoadingAdsPopup";

void BuildLoadingAds(GameObject& root) {
    using namespace ui;
    root.AddComponent<LoadingAdsPopup>();
    GameObject& c = popup::Screen(root, 80, 0.6f);
    Image& spin = CreateImage(c, "Spinner", Color::Clear(), {200, 200}, {0, 40});
    spin.raycastTarget = false;
    spin.art = [](UiPainter& p, const Affine2& w, const Rect& r, float a) {
        Vector2 cc = r.center();
        // Unscaled time keeps the spinner turning while game time is slowed or stopped; at 5
        // radians a second a turn takes about 1.26 seconds.
        float t = Time::unscaledTime() * 5;
        for (int i = 0; i < 10; ++i) {
            float ang = t + static_cast<float>(i) * 0.6283185f;
            // The dots sit a tenth of a turn apart and grow from radius 9.7 at a tenth of the
            // opacity to 16 at full, so the brightest leads the turn and the others trail it.
            float fade = static_cast<float>(i + 1) / 10.0f;
            p.Circle(w, cc + Vector2{std::cos(ang), std::sin(ang)} * (r.width * 0.4f), 9 + 7 * fade,
                     Color(1, 0.86f, 0.22f, a * fade), 14);
        }
    };
    hud::Label(c, "Text", "Loading video...", 52, Color::White(), {800, 80}, {0, -110});
    popup::PortraitPopup(c, nullptr);
}
}  // namespace

void RegisterLoadingAdsScreen(Engine& engine) {
    engine.templates().Register(kTemplate, [](GameObject& root) { BuildLoadingAds(root); });
    GUIScreenRegistry::Instance().SetHandler(GUIName::GUI_LoadingAdsHandler, [](GameObject& slot) -> GUIHandlerBase* {
        auto* h = slot.AddComponent<LoadingAdsHandler>();
        h->guiTemplate.name = kTemplate;
        h->guiName = kTemplate;
        h->processBackKey = false;
        return h;
    });
}

}  // namespace reef
