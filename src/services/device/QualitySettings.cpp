/*
 * Turns the stored quality choice into a render profile and hands it to the renderer. The stored
 * number is the only state: it is read again whenever the profile is worked out, and the hardware
 * score matters only for Auto.
 */
#include "services/device/QualitySettings.h"

#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/Log.h"
#include "services/device/DeviceProfile.h"
#include "services/device/HardwareInfo.h"

namespace reef {

const char* QualitySettings::ChoiceName(QualityChoice choice) {
    switch (choice) {
        case QualityChoice::Low: return "Low";
        case QualityChoice::Medium: return "Medium";
        case QualityChoice::High: return "High";
        default: return "Auto";
    }
}

QualityChoice QualitySettings::Choice() {
    int v = PlayerPrefsHelper::GetInt(kChoiceKey, 0);
    // Checked before the cast, so a number outside the four choices never becomes a QualityChoice.
    if (v < 0 || v > 3) {
        Log::Warning("[Quality] The stored quality choice " + std::to_string(v) + " is unknown; Auto is used");
        return QualityChoice::Auto;
    }
    return static_cast<QualityChoice>(v);
}

void QualitySettings::SetChoice(QualityChoice choice) {
    // Must be stored before Apply, which reads the choice back from the preferences instead of
    // receiving it.
    PlayerPrefsHelper::SetInt(kChoiceKey, static_cast<int>(choice));
    PlayerPrefsHelper::Save();
    Apply();
}

ProfileRange QualitySettings::ProfileFor(QualityChoice choice, float hardwareScore) {
    switch (choice) {
        case QualityChoice::Low: return ProfileRange::Low;
        case QualityChoice::Medium: return ProfileRange::Mid;
        case QualityChoice::High: return ProfileRange::High;
        default: return DeviceProfile::GetDeviceProfileByScore(hardwareScore);
    }
}

ProfileRange QualitySettings::EffectiveProfile() {
    float score = 0;
    // Initialize makes sure a score exists even if the component has not started yet; without an
    // instance, Auto is judged by a score of 0.
    if (HardwareInfo* info = HardwareInfo::Instance()) {
        info->Initialize();
        score = info->userHardwareScore();
    }
    return ProfileFor(Choice(), score);
}

void QualitySettings::Apply() { DeviceProfile::SetQualitySetting(EffectiveProfile()); }

}  // namespace reef
