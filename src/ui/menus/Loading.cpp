#include "ui/menus/Loading.h"

#include <cmath>

#include "platform/core/TextFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace reef {

bool Loading::Show(const GUIArgs& parameter) {
    OnProgressChanged(0);
    if (!parameter.empty()) {
        const Data* d = GUIArg<Data>(parameter, 0);
        data = d ? std::optional<Data>(*d) : std::nullopt;
    }
    return GUIBase::Show(parameter);
}

void Loading::OnProgressChanged(float value) {
    // A progress that is not a number reads as nothing done yet.
    if (std::isnan(value)) value = 0;
    if (progressSlider) progressSlider->SetValue(value);
    int percent = static_cast<int>(value * 100.0f);
    // The label only changes when the whole number does (no new text every frame).
    if (percentText && (percent != shownPercent_ || percentText->text.empty())) {
        percentText->text = text::Format("{0}%", percent);
        shownPercent_ = percent;
    }
}

void Loading::Update() {
    GUIBase::Update();
    if (data && data->GetProgress) {
        float p = data->GetProgress();
        if (std::isnan(p)) p = 0;
        OnProgressChanged(Mathf::Clamp(p, 0.0f, 1.0f));
    }
}

}  // namespace reef
