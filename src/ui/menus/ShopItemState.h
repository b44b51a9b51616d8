// How a fish or blade stands for the player, from its shop rule and the user record:
// usable, locked behind a rewarded video, or locked behind the progression ladder. The
// shop cells, the selection screen's notice and its badges all read it from here.
#pragma once

#include <string>

#include "data/ShopItem.h"

namespace reef {

class UserDataService;
struct FishData;
struct BladeData;

enum class ItemLockState { Usable = 0, VideoLock = 1, ProgressionLock = 2, Undefined = 3 };

// The rule tables: `unlocked` is membership in the "Unlocked" list, `passed` in the
// "PassProgression" list. An unknown fish unlock type is Undefined.
ItemLockState FishLockState(FishUnlockType type, bool unlocked, bool passed);
ItemLockState BladeLockState(BladeUnlockType type, bool unlocked, bool passed);

// The state of a table entry for the current record. An entry without shop data is
// usable only once unlocked (else video locked), so nothing unknown is handed out free.
ItemLockState StateOf(const FishData& fish, const UserDataService* users);
ItemLockState StateOf(const BladeData& blade, const UserDataService* users);

// The heads shown on a progression lock: the ladder's own count for the item being
// earned now, otherwise none collected of what its ladder step asks (0 when it is not
// on the ordered ladder).
struct HeadProgress {
    int collected = 0;
    int required = 0;
    bool current = false;  // the item is the ladder's current step
};
HeadProgress HeadProgressOf(const std::string& id, const char* kind, const UserDataService* users);

}  // namespace reef
