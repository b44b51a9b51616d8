/*
 * Turns screen indices into calls on the handlers in `listHandler` and answers questions about
 * their status. The life cycle itself stays in the handlers; the state kept here for the back key
 * is the frame in which it was last taken. A view asks IsGUIOnTop first and then TakeBackKey
 * before it answers a press.
 */
#include "gui/GUIManagerBase.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "gui/GUIBase.h"

namespace reef {

bool GUIManagerBase::ShowGUI(int index, const GUIArgs& parameter) {
    GUIHandlerBase* h = Slot(index);
    if (!h) {
        Log::Error("[GUI] No screen in slot " + std::to_string(index) + "; nothing is shown");
        return false;
    }
    if (h->Show(parameter)) return true;
    // The handler logged why (a missing or failing template); the caller decides what
    // comes instead, so that no flow waits on a screen that is not there.
    Log::Error("[GUI] The screen " + (h->guiName.empty() ? std::to_string(index) : h->guiName) +
               " cannot be shown");
    return false;
}

void GUIManagerBase::HideGUI(int index, const GUIArgs& parameter) {
    if (GUIHandlerBase* h = Slot(index)) h->Hide(parameter);
}

void GUIManagerBase::CloseAll() { CloseAll(-1); }

// An index of -1 matches no slot and so closes every open screen. Screens that are Ready, already
// hiding or hidden are left as they are.
void GUIManagerBase::CloseAll(int exceptIndex) {
    for (size_t i = 0; i < listHandler.size(); ++i) {
        if (static_cast<int>(i) == exceptIndex) continue;
        GUIHandlerBase* h = listHandler[i];
        if (h && (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed)) h->Hide({});
    }
}

// Still false while the show transition runs, although ShowGUI has already returned true.
bool GUIManagerBase::IsShowed(int index) const {
    GUIHandlerBase* h = Slot(index);
    return h && h->status == GUIStatus::Showed;
}

bool GUIManagerBase::IsGUI(int index, const GUIBase* view) const {
    GUIHandlerBase* h = Slot(index);
    return h && view && view->handler == h;
}

bool GUIManagerBase::HasGUIShowed() const {
    return std::any_of(listHandler.begin(), listHandler.end(),
                       [](const GUIHandlerBase* h) { return h && h->status == GUIStatus::Showed; });
}

// Compares the named screen's sorting order with the highest among the showed screens that process
// the back key. With showed screens at 0 and 10, the one at 10 is on top; two at 10 both are, and
// TakeBackKey then lets one answer. A screen still in its show transition does not raise the
// highest order.
bool GUIManagerBase::IsGUIOnTop(const std::string& guiName) const {
    if (guiName.empty()) return false;
    int a = 0;
    for (const GUIHandlerBase* h : listHandler)
        if (h && h->guiName == guiName) a = h->guiCanvas ? h->guiCanvas->sortingOrder : 0;
    int b = 0;
    for (const GUIHandlerBase* h : listHandler)
        if (h && h->status == GUIStatus::Showed && h->guiCanvas && h->processBackKey)
            b = std::max(b, h->guiCanvas->sortingOrder);
    if (a != b) return false;
    Log::Info("--layer gui on top : " + std::to_string(a));
    return true;
}

// The first call in frame 120 stores 120 and wins; further calls in that frame get false, and
// frame 121 starts anew without a reset.
bool GUIManagerBase::TakeBackKey() {
    int64_t frame = gameObject().engine().clock().frameCount;
    if (backKeyFrame_ == frame) return false;
    backKeyFrame_ = frame;
    return true;
}

bool GUIManagerBase::BackKeyTakenThisFrame() const {
    return backKeyFrame_ == gameObject().engine().clock().frameCount;
}

}  // namespace reef
