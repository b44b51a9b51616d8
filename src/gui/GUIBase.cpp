#include "gui/GUIBase.h"

#include "platform/core/GameObject.h"
#include "platform/system/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"
#include "gui/GUIHandlerBase.h"
#include "gui/GUIManagerBase.h"

namespace reef {

namespace {
constexpr int kBackKeySlot = 1;
}

GUIBase::~GUIBase() {
    if (handler && handler->gui == this) handler->gui = nullptr;
}

bool GUIBase::Show(const GUIArgs& parameter) {
    if (!handler) return false;
    selfHide = false;
    // A view is on its own back-key list once, however often it is shown.
    onBackKeyAndroid.RemoveListener(ListenerKey{this, kBackKeySlot});
    onBackKeyAndroid.AddListener([this] { OnBackKeyAndroid(); }, {this, kBackKeySlot});
    return handler->Show(parameter);
}

void GUIBase::Hide(const GUIArgs& parameter) {
    if (!handler) return;
    selfHide = true;
    onBackKeyAndroid.RemoveListener(ListenerKey{this, kBackKeySlot});
    handler->Hide(parameter);
}

void GUIBase::Update() {
    Input* input = Input::Current();
    if (!input || !ui::UiSystem::BackOrCancelPressed(*input) || !handler) return;
    GUIManagerBase* manager = GUIManagerBase::Instance();
    if (!manager || !manager->IsGUIOnTop(handler->guiName) || onBackKeyAndroid.empty()) return;
    // One press is answered by one screen, even when the first one's answer lets
    // another screen come out on top in the same frame.
    if (!manager->TakeBackKey()) return;
    onBackKeyAndroid.Invoke();
}

void GUIBase::CheckScale() {
    if (!isCheckScale) return;
    ui::CanvasScaler* scaler = GetComponentInChildren<ui::CanvasScaler>(true);
    if (!scaler) scaler = GetComponentInParent<ui::CanvasScaler>(true);
    if (!scaler) return;
    Vector2 screen = ui::UiSystem::Of(gameObject().engine()).screenSize();
    scaler->matchWidthOrHeight = screen.y > 0 && screen.x / screen.y > 0.5625f ? 1.0f : 0.0f;
}

void GUIBase::AddActionToAllButton(const std::function<void()>& action) {
    std::vector<ui::Button*> buttons;
    gameObject().GetComponentsInChildren(buttons, true);
    for (ui::Button* b : buttons) b->onClick.AddListener(action);
}

}  // namespace reef
