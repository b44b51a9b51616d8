// Unlocking a fish or blade with a rewarded video, for the shop cells and the selection
// screen's unlock buttons. The video's answer may come after the cell that asked was
// reused or the screen closed, so everything the answer needs is taken when asking.
// A reward unlocks the item, makes it the choice, and saves the record at once: a
// watched video is never lost to a crash. No reward (failure, or the video closed
// early) changes nothing.
#pragma once

#include <functional>
#include <string>

namespace reef {

struct ShopUnlock {
    static constexpr const char* kFishPlacement = "Unlock_Fish";
    static constexpr const char* kBladePlacement = "Unlock_Blade";

    // `index` is the item's place in its table (-1: not from the table, then the shown
    // index is left alone). `done` hears whether the item was unlocked.
    static void Fish(const std::string& id, int index, std::function<void(bool)> done = {});
    static void Blade(const std::string& id, int index, std::function<void(bool)> done = {});

    // Makes the item the current choice (the shown index and the choice's id) and keeps
    // it in the record, and announces the change to the cells and the screen.
    static void SelectFish(const std::string& id, int index);
    static void SelectBlade(const std::string& id, int index);
};

}  // namespace reef
