// The player's quality choice (Auto, Low, Medium, High), kept in the preferences, and
// the profile it draws at. Auto takes the profile from the hardware score (lowered by
// the frame-time penalty); the other choices override it. The settings screen lists
// Choices() with ChoiceName(), shows Choice(), and calls SetChoice() on a change.
#pragma once

#include <array>
#include <string_view>

#include "platform/render/RenderQuality.h"
#include "services/device/HardwareTypes.h"

namespace reef {

enum class QualityChoice { Auto = 0, Low = 1, Medium = 2, High = 3 };

class QualitySettings {
public:
    static constexpr const char* kChoiceKey = "QualityChoice";

    static constexpr std::array<QualityChoice, 4> Choices() {
        return {QualityChoice::Auto, QualityChoice::Low, QualityChoice::Medium, QualityChoice::High};
    }
    // "Auto", "Low", "Medium", "High".
    static const char* ChoiceName(QualityChoice choice);

    // The stored choice; Auto when none (or a stored value out of range, logged).
    static QualityChoice Choice();
    // Stores the choice (flushed) and applies it at once.
    static void SetChoice(QualityChoice choice);

    // Low → Low, Medium → Mid, High → High, Auto → the profile of the hardware score.
    static ProfileRange EffectiveProfile();
    static ProfileRange ProfileFor(QualityChoice choice, float hardwareScore);
    // Applies the effective profile to the renderer.
    static void Apply();
};

}  // namespace reef
