// The view of a screen: the component inside the screen's copy that holds its widgets
// and logic. Views override Show / Hide (taking their Data record from the first
// argument) and call the base, which forwards to the handler; a view may hide itself.
// While live, a view answers the back key when its screen is on top.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"
#include "gui/GUIArgs.h"

namespace reef {

class AnimationPlayer;
class GUIHandlerBase;

class GUIBase : public Component {
public:
    GUIHandlerBase* handler = nullptr;
    AnimationPlayer* animController = nullptr;
    bool isCheckScale = true;
    bool selfHide = false;
    UiEvent<> onBackKeyAndroid;

    ~GUIBase() override;

    virtual bool Show(const GUIArgs& parameter);
    virtual void Hide(const GUIArgs& parameter);
    virtual void OnBeginShowing() {}
    virtual void OnEndShowing() {}
    virtual void OnBeginHidding() {}
    virtual void OnEndHidding() {}
    virtual void OnBackKeyAndroid() {}

    // Wider than 9:16: the canvas scaler matches the height, else the width.
    void CheckScale();
    // Adds `action` to the click event of every button below this view.
    void AddActionToAllButton(const std::function<void()>& action);

protected:
    void Update() override;
};

}  // namespace reef
