// An on/off switch: a click flips it and shows or hides its checkmark object. Toggles
// in a ToggleGroup act as tabs: turning one on turns the others off.
#pragma once

#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class ToggleGroup;

class Toggle : public Selectable {
public:
    ~Toggle() override;
    GameObject* graphic = nullptr;      // shown while on
    GameObject* offGraphic = nullptr;   // shown while off
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    void OnPointerClick(PointerEventData&) override { Flip(); }
    void OnSubmit() override { Flip(); }

protected:
    void Start() override { RefreshGraphics(); }

private:
    friend class ToggleGroup;
    void Flip();
    void Set(bool on, bool notify);
    void RefreshGraphics();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;
    bool allowSwitchOff = false;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

}  // namespace reef::ui
