// The loading screen's view: a bar and a "{0}%" label that follow the progress the
// start-up sequence reports, polled every frame.
#pragma once

#include <functional>
#include <optional>

#include "gui/GUIBase.h"

namespace reef {

namespace ui {
class Slider;
class Text;
}  // namespace ui

class Loading : public GUIBase {
public:
    struct Data {
        std::function<float()> GetProgress;
    };

    ui::Slider* progressSlider = nullptr;
    ui::Text* percentText = nullptr;
    std::optional<Data> data;

    bool Show(const GUIArgs& parameter) override;
    void Hide(const GUIArgs& parameter) override { GUIBase::Hide(parameter); }
    // Bar := value; label := value x 100 cut to a whole number, then "%".
    void OnProgressChanged(float value);

protected:
    void Update() override;

private:
    int shownPercent_ = -1;
};

}  // namespace reef
