/*
 * Forwards the match's music, effect and haptic calls to the audio controller, and does nothing
 * while controller is null.
 */
#include "match/AudioControllerBridge.h"

#include <string>

#include "services/audio/AudioController.h"

namespace reef {

void AudioControllerBridge::PlayMusic(std::string_view name) {
    if (controller) controller->PlayBgMusic(std::string(name));
}

void AudioControllerBridge::StopMusic() {
    if (controller) controller->StopBgMusic();
}

void AudioControllerBridge::PlaySound(std::string_view name) {
    // The last argument is true only for "fishRush", compared by content, so other effects are
    // requested without looping.
    if (controller) controller->PlaySFX(name, 1, name == kLoopingSound);
}

void AudioControllerBridge::StopAllSounds() {
    if (controller) controller->StopSFX();
}

void AudioControllerBridge::HapticKill() {
    if (controller) controller->HapticKill();
}

void AudioControllerBridge::HapticDead() {
    if (controller) controller->HapticDead();
}

}  // namespace reef
