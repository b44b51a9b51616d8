/*
 * Waits for the boot to finish and the scene to settle, then turns the requested text into a slot
 * and shows it. It acts once and does nothing in later frames.
 */
#include "ScreenOpener.h"

#include <charconv>

#include "flow/GameService.h"
#include "gui/GUIManagerBase.h"
#include "gui/GUIName.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

int ScreenOpener::SlotOf(const std::string& nameOrIndex) {
    int index = -1;
    auto [ptr, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // Only text that is a number to its last character counts as an index; "12x" goes on to the
    // name search.
    if (ec == std::errc() && ptr == nameOrIndex.data() + nameOrIndex.size())
        return GUIName::NameOf(index) ? index : -1;
    for (int i = 0; i < GUIName::kCount; ++i)
        if (const char* name = GUIName::NameOf(i); name && nameOrIndex == name) return i;
    return -1;
}

void ScreenOpener::Update() {
    if (done_) return;
    GameService* game = gameObject().engine().FindObjectOfType<GameService>();
    if (!game || !game->bootFinished()) return;
    // The launch may load a scene, which closes the screens: let it settle first.
    if (++settledFrames_ < kSettleFrames) return;
    Log::Info("[Screens] Opening " + screen);
    // Set before the lookup, so a wrong name is logged once and not again every frame.
    done_ = true;
    int index = SlotOf(screen);
    GUIManagerBase* gui = GUIManagerBase::Instance();
    if (index < 0 || !gui) {
        Log::Error("[Screens] --open-screen: no screen \"" + screen + "\"");
        return;
    }
    gui->ShowGUI(index);
}

}  // namespace reef
