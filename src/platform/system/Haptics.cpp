/*
 * Maps each impact strength to a fixed rumble strength and duration, and holds the one
 * process-wide haptics pointer. Until SetCurrent supplies an object, Current falls back to a
 * silent one.
 */
#include "platform/system/Haptics.h"

namespace reef {

namespace {
class SilentHaptics final : public Haptics {
public:
    bool supported() const override { return false; }
    void Impact(HapticImpact) override {}
};
SilentHaptics g_silent;
Haptics* g_haptics = nullptr;
}  // namespace

float Haptics::Strength(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return 0.25f;
        case HapticImpact::Medium: return 0.55f;
        case HapticImpact::Heavy: return 1.0f;
    }
    return 0.25f;
}

int Haptics::DurationMs(HapticImpact impact) {
    switch (impact) {
        case HapticImpact::Light: return 40;
        case HapticImpact::Medium: return 70;
        case HapticImpact::Heavy: return 140;
    }
    return 40;
}

Haptics& Haptics::Current() { return g_haptics ? *g_haptics : g_silent; }
// The pointer is borrowed: nothing here deletes it, and null brings the silent object back.
void Haptics::SetCurrent(Haptics* haptics) { g_haptics = haptics; }

}  // namespace reef
