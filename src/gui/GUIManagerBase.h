// The screen manager: opens, closes and queries screens by their index in the handler
// list (GUIName). An index outside the list, or an empty slot, makes every operation a
// no-op (ShowGUI logs it and answers false). The one instance is reached as
// GUIManagerBase::Instance().
#pragma once

#include <string>
#include <vector>

#include "core/FrameworkSingleton.h"
#include "platform/core/Log.h"
#include "gui/GUIArgs.h"
#include "gui/GUIEnums.h"
#include "gui/GUIHandlerBase.h"

namespace reef {

class GUIBase;

class GUIManagerBase : public framework::gui::SingletonMono<GUIManagerBase> {
public:
    GameObject* guiCamera = nullptr;
    GameObject* eventSystem = nullptr;
    EScreenType ScreenType = EScreenType::Portrait;
    std::vector<GUIHandlerBase*> listHandler;

    virtual void CloseAll();
    virtual void CloseAll(int exceptIndex);

    // True when the screen is showing (or on its way); false, with a log line, when the
    // slot is empty or its screen cannot be made (no template, or one that fails).
    bool ShowGUI(int index, const GUIArgs& parameter = {});
    void HideGUI(int index, const GUIArgs& parameter = {});
    bool IsShowed(int index) const;
    bool IsGUI(int index, const GUIBase* view) const;
    template <typename T>
    T* GetGUI(int index) const;
    template <typename T>
    T* GetHandler(int index) const {
        GUIHandlerBase* h = Slot(index);
        return h ? dynamic_cast<T*>(h) : nullptr;
    }
    bool HasGUIShowed() const;
    bool IsGUIOnTop(const std::string& guiName) const;

    // The back key of this frame, for the first view that answers it; false when a
    // view already took it.
    bool TakeBackKey();
    // A view answered the back key in this frame.
    bool BackKeyTakenThisFrame() const;

protected:
    GUIHandlerBase* Slot(int index) const {
        return index >= 0 && index < static_cast<int>(listHandler.size()) ? listHandler[static_cast<size_t>(index)]
                                                                           : nullptr;
    }

private:
    int64_t backKeyFrame_ = -1;
};

template <typename T>
T* GUIManagerBase::GetGUI(int index) const {
    GUIHandlerBase* h = Slot(index);
    if (!h || !h->gui) return nullptr;
    T* view = dynamic_cast<T*>(h->gui);
    if (!view) Log::Error("GetGUI: the view in slot " + std::to_string(index) + " is of another type");
    return view;
}

}  // namespace reef
