/*
 * Plugged-in controllers are held in four slots, pads_ for the handle and ids_ for the SDL
 * instance id, and the slot number is what Input sees. Added fills the lowest empty slot and
 * Removed empties it again, so the other controllers keep their numbers. Rumble goes straight over
 * the open handles, without regard to slots.
 */
#include "platform/backends/sdl/SdlControllers.h"

#include <SDL.h>

#include "platform/system/Input.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

SdlControllers::SdlControllers() {
    // An empty slot is marked -1 because 0 is a real instance id.
    ids_.fill(-1);
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info(text::Cat("Game controllers are off: ", SDL_GetError()));
            return;
        }
        initialised_ = true;
    }
}

SdlControllers::~SdlControllers() {
    // Controllers are closed while the subsystem still runs; it is quit only if the constructor
    // started it.
    for (SDL_GameController* p : pads_)
        if (p) SDL_GameControllerClose(p);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int SdlControllers::SlotOf(int instanceId) const {
    for (int i = 0; i < kSlots; ++i)
        if (pads_[static_cast<size_t>(i)] && ids_[static_cast<size_t>(i)] == instanceId) return i;
    return -1;
}

// Takes a device index, which shifts as devices come and go, so the lasting instance id is looked
// up and stored. A controller that already has a slot gets the same one back, without a second
// open or a second notice to Input. With all four slots taken the result is -1.
int SdlControllers::Added(int deviceIndex, Input& input) {
    if (!SDL_IsGameController(deviceIndex)) return -1;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (SlotOf(id) >= 0) return SlotOf(id);
    for (int i = 0; i < kSlots; ++i) {
        if (pads_[static_cast<size_t>(i)]) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return -1;
        pads_[static_cast<size_t>(i)] = pad;
        ids_[static_cast<size_t>(i)] = id;
        input.SetControllerConnected(i, true);
        const char* name = SDL_GameControllerName(pad);
        Log::Info(text::Cat("Controller ", i, " connected: ", name ? name : "unknown"));
        return i;
    }
    return -1;
}

int SdlControllers::Removed(int instanceId, Input& input) {
    int slot = SlotOf(instanceId);
    if (slot < 0) return -1;
    SDL_GameControllerClose(pads_[static_cast<size_t>(slot)]);
    pads_[static_cast<size_t>(slot)] = nullptr;
    ids_[static_cast<size_t>(slot)] = -1;
    input.SetControllerConnected(slot, false);
    Log::Info(text::Cat("Controller ", slot, " disconnected"));
    return slot;
}

bool SdlControllers::supported() const {
    for (SDL_GameController* p : pads_)
        if (p && SDL_GameControllerHasRumble(p)) return true;
    return false;
}

void SdlControllers::Impact(HapticImpact strength) {
    // Scales to SDL's 16-bit motor range, the same for both motors: a strength of 0.5 becomes
    // 32767.
    auto amount = static_cast<Uint16>(Haptics::Strength(strength) * 0xFFFF);
    auto ms = static_cast<Uint32>(Haptics::DurationMs(strength));
    for (SDL_GameController* p : pads_)
        if (p && SDL_GameControllerHasRumble(p)) SDL_GameControllerRumble(p, amount, amount, ms);
}

}  // namespace reef
