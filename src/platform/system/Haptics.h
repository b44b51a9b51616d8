// Haptic pulses in three strengths. On desktop: a short rumble on every connected
// controller that can rumble; without one, nothing happens.
#pragma once

namespace reef {

enum class HapticImpact { Light, Medium, Heavy };

class Haptics {
public:
    virtual ~Haptics() = default;
    // True when a pulse would be felt now (a rumble-capable controller is connected).
    virtual bool supported() const = 0;
    virtual void Impact(HapticImpact strength) = 0;

    // Rumble strength (0..1) and duration (ms) of each impact.
    static float Strength(HapticImpact impact);
    static int DurationMs(HapticImpact impact);

    // The haptics the game uses (set once at start-up by the app; tests set their own).
    // Never null: without one set, a silent one answers.
    static Haptics& Current();
    static void SetCurrent(Haptics* haptics);
};

}  // namespace reef
