/*
 * Decides whether a fish or blade can be used, and how many heads its ladder step asks for.
 * StateOf reads the unlock lists from the user service and feeds them to the rule tables, which
 * are pure functions of their arguments. HeadProgressOf prefers the live count in the record and
 * falls back to the ordered ladder.
 */
#include "ui/menus/ShopItemState.h"

#include "data/BladeData.h"
#include "data/FishData.h"
#include "persistence/UserDataService.h"
#include "services/progression/ProgressionMapManager.h"

namespace reef {

ItemLockState FishLockState(FishUnlockType type, bool unlocked, bool passed) {
    switch (type) {
        case FishUnlockType::Free: return ItemLockState::Usable;
        case FishUnlockType::VideoReward: return unlocked ? ItemLockState::Usable : ItemLockState::VideoLock;
        case FishUnlockType::Progression:
            // Being unlocked wins over everything. An item that has passed its ladder step but is
            // not unlocked moves from the progression lock to the video lock, so it still has to
            // be claimed.
            return unlocked ? ItemLockState::Usable : passed ? ItemLockState::VideoLock : ItemLockState::ProgressionLock;
    }
    // Reached when the value matches no case, for example a bad number in the data.
    return ItemLockState::Undefined;
}

ItemLockState BladeLockState(BladeUnlockType type, bool unlocked, bool passed) {
    switch (type) {
        case BladeUnlockType::Free: return ItemLockState::Usable;
        case BladeUnlockType::VideoReward: return unlocked ? ItemLockState::Usable : ItemLockState::VideoLock;
        case BladeUnlockType::Progression:
            return unlocked ? ItemLockState::Usable : passed ? ItemLockState::VideoLock : ItemLockState::ProgressionLock;
    }
    // No error branch for blades: an unknown rule reads as a video lock.
    return unlocked ? ItemLockState::Usable : ItemLockState::VideoLock;
}

ItemLockState StateOf(const FishData& fish, const UserDataService* users) {
    // With no user service both flags are false: a Free fish is still usable and the others show
    // their lock.
    bool unlocked = users && users->IsFishUnlocked(fish.Id);
    if (!fish.ShopData) return unlocked ? ItemLockState::Usable : ItemLockState::VideoLock;
    return FishLockState(fish.ShopData->UnlockType, unlocked, users && users->IsFishPassProgresison(fish.Id));
}

ItemLockState StateOf(const BladeData& blade, const UserDataService* users) {
    bool unlocked = users && users->IsBladeUnlocked(blade.Id);
    if (!blade.ShopData) return unlocked ? ItemLockState::Usable : ItemLockState::VideoLock;
    return BladeLockState(blade.ShopData->UnlockType, unlocked, users && users->IsBladePassProgression(blade.Id));
}

HeadProgress HeadProgressOf(const std::string& id, const char* kind, const UserDataService* users) {
    HeadProgress out;
    const UserData* record = users ? users->userData() : nullptr;
    // Both id and kind must match, since a fish and a blade could share an id. `kind` must not be
    // null, as it is compared as text.
    if (record && record->CurrentIDProgression == id && record->CurrentTypeProgression == kind) {
        out.collected = record->CurrentFragmentProgression;
        out.required = record->TargetFragmentProgression;
        out.current = true;
        return out;
    }
    ProgressionMapManager* ladder = ProgressionMapManager::GetInstance(false);
    // Without a ladder the result stays at 0 of 0 and not current.
    if (!ladder || !ladder->progressMap) return out;
    // Turns the text kind into the ladder's number. Anything other than the fish or blade name
    // counts as a map.
    int type = std::string(kind) == ProgressionMapManager::fishType    ? ProgressUnlockItem::Fish
               : std::string(kind) == ProgressionMapManager::bladeType ? ProgressUnlockItem::Blade
                                                                        : ProgressUnlockItem::Map;
    for (const ProgressUnlockItem& step : ladder->progressMap->ListProgressUnlockInOrder)
        if (step.type == type && step.id == id) {
            // The first matching step wins. Only the requirement is filled in, so an item whose
            // step asks for 10 reads 0 of 10.
            out.required = step.fragmentRequire;
            break;
        }
    return out;
}

}  // namespace reef
