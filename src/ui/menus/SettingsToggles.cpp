/*
 * Keeps three switches in step with the user record, their visuals and the audio service. Show
 * copies the record into the view's flags, each click flips a flag and writes it back at once, and
 * Hide asks for the save. Services are looked up at each use and may be absent, in which case the
 * switches still flip on screen.
 */
#include "ui/menus/SettingsToggles.h"

#include "gui/GUIName.h"
#include "persistence/UserDataService.h"
#include "platform/ui/TwoStateVisual.h"
#include "services/audio/AudioController.h"
#include "services/audio/SoundName.h"
#include "ui/menus/MenuScreens.h"

namespace reef {

namespace {
UserData* Record() {
    UserDataService* users = UserDataService::GetInstance(false);
    return users ? users->userData() : nullptr;
}
void Mark() {
    if (UserDataService* users = UserDataService::GetInstance(false)) users->SetDirty();
}
// State 0 is on and 1 is off, the order in which the row builders fill the looks.
void Look(ui::TwoStateVisual* v, bool on) {
    if (v) v->SetState(on ? 0 : 1);
}
}  // namespace

bool SettingsToggles::Show(const GUIArgs& parameter) {
    // Without a record the flags keep their last values, which are all on for a new view.
    if (const UserData* r = Record()) {
        enableMusic = r->EnableMusic;
        enableSound = r->EnableSound;
        enableHaptic = r->EnableHaptic;
    }
    Look(MusicState, enableMusic);
    Look(SoundState, enableSound);
    Look(HapticState, enableHaptic);
    return GUIBase::Show(parameter);
}

void SettingsToggles::Hide(const GUIArgs& parameter) {
    GUIBase::Hide(parameter);
    if (UserDataService* users = UserDataService::GetInstance(false)) users->Save(false);
}

void SettingsToggles::AfterToggle() {
    AudioController* audio = AudioController::GetInstance(false);
    // Runs after the flag has flipped, so turning sound on plays a sample and turning it off stays
    // silent. The music and haptic switches click only while sound is on.
    if (audio && enableSound) audio->PlaySFX(SoundName::FishSlash);
}

void SettingsToggles::OnMusicClicked() {
    enableMusic = !enableMusic;
    Look(MusicState, enableMusic);
    if (UserData* r = Record()) r->EnableMusic = enableMusic;
    // Marks the record as changed; the save itself is left to Hide.
    Mark();
    if (AudioController* audio = AudioController::GetInstance(false)) {
        if (enableMusic) audio->ForcePlayBgMusic(SoundName::BgMusic);
        else audio->ForceStopBgMusic();
    }
    AfterToggle();
}

void SettingsToggles::OnSoundClicked() {
    enableSound = !enableSound;
    Look(SoundState, enableSound);
    if (UserData* r = Record()) r->EnableSound = enableSound;
    Mark();
    AfterToggle();
}

void SettingsToggles::OnHapticClicked() {
    enableHaptic = !enableHaptic;
    Look(HapticState, enableHaptic);
    if (UserData* r = Record()) r->EnableHaptic = enableHaptic;
    Mark();
    // A sample of the vibration, given only when it is switched on.
    if (AudioController* audio = AudioController::GetInstance(false); audio && enableHaptic) audio->HapticKill();
    AfterToggle();
}

void SettingsToggles::OnShowConfigClicked() {
    // Taps 1 to 4 stop here and the fifth goes on. The count is cleared before opening, so the
    // next opening takes five more taps.
    if (++count < kConfigTaps) return;
    count = 0;
    OnConfigOpening();
    OpenOtherScreen(GUIName::GUI_GameConfigHandler, {}, "developer config");
}

}  // namespace reef
