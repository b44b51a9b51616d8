/*
 * Loads the ladder, then keeps the user record pointed at one step of it. InitFromText parses the
 * text or falls back, and RefreshProgressStatus is the hub: it seeds an empty record, replays
 * earlier steps once, passes a completed item and, when asked, calls SetupNextProgress to write
 * the next id, kind and fragment target. Added fragments come back in through the fragmentsAdded
 * signal. The position lives in the record; the manager caches only a pointer to the step, so the
 * ladder must be loaded before a step is set up.
 */
#include "services/progression/ProgressionMapManager.h"

#include <algorithm>
#include <limits>

#include "persistence/GameCatalogue.h"
#include "persistence/UserDataService.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"
#include "platform/core/TextFormat.h"
#include "services/analytics/AnalyticService.h"

namespace reef {

namespace {

ProgressionMapManager::ResourceLoader& Loader() {
    static ProgressionMapManager::ResourceLoader loader = [](const std::string& path) { return Resources::LoadText(path); };
    return loader;
}

}  // namespace

void ProgressionMapManager::SetResourceLoader(ResourceLoader loader) { Loader() = std::move(loader); }

// These strings are stored in the record's CurrentTypeProgression and compared again in
// RefreshProgressStatus, so changing one would make existing records fall into the unknown type
// branch there.
const char* ProgressionMapManager::KindName(int type) {
    switch (type) {
        case ProgressUnlockItem::Fish: return fishType;
        case ProgressUnlockItem::Blade: return bladeType;
        case ProgressUnlockItem::Map: return mapType;
        default: return "";
    }
}

UserData* ProgressionMapManager::Record() const { return UserDataService::Instance()->userData(); }

void ProgressionMapManager::ListenToHeads() {
    // Passing false means that added fragments can complete and pass the item, but the move to the
    // next step waits for a call with true.
    UserDataService::Instance()->fragmentsAdded.Connect(this, [this] { RefreshProgressStatus(false); });
}

void ProgressionMapManager::OnDestroy() {
    if (UserDataService* users = UserDataService::GetInstance(false)) users->fragmentsAdded.Disconnect(this);
}

void ProgressionMapManager::Init() {
    // An unset loader and a missing text both end as an empty string, which InitFromText answers
    // with the built-in ladder.
    std::optional<std::string> text = Loader() ? Loader()(kResourcePath) : std::nullopt;
    InitFromText(text.value_or(std::string()));
}

void ProgressionMapManager::InitFromText(std::string_view text) {
    ListenToHeads();
    progressMap.reset();
    // The cached pointer points into the vectors of the ladder just dropped, so it must be cleared
    // with it.
    _currentIndexProgressItem = -1;
    _currentProgressUnlockItem = nullptr;
    if (!text.empty()) {
        std::string error;
        progressMap = ProgressionMap::Parse(text, &error);
        if (progressMap) Log::Info("Load Map");
        else Log::Error("[Progression] The ladder " + std::string(kResourcePath) + " cannot be read (" + error + ")");
    }
    // Reached for an empty text as well as for one that failed to parse, so a ladder is in place
    // before the refresh below.
    if (!progressMap) {
        Log::Error("Unable to found file, load default");
        progressMap = ProgressionMap::BuiltIn();
    }
    RefreshProgressStatus(true);
}

// The result points into progressMap and is good only until the ladder is loaded again. Null means
// no ladder, no record or no step at the record's index. The lookup is repeated only when that
// index differs from the cached one.
const ProgressUnlockItem* ProgressionMapManager::CurrentProgressItem() {
    UserData* record = Record();
    if (!progressMap || !record) return nullptr;
    int i = record->CurrentIndexProgression;
    if (i == _currentIndexProgressItem && _currentProgressUnlockItem) return _currentProgressUnlockItem;
    const ProgressUnlockItem* step = progressMap->Step(i);
    if (!step) {
        Log::Error(text::Cat("[Progression] Step ", i, " is past the ordered ladder and there are no loop steps; the ladder ends here"));
        return nullptr;
    }
    _currentIndexProgressItem = i;
    _currentProgressUnlockItem = step;
    return step;
}

void ProgressionMapManager::PassMap(const std::string& id) {
    UserDataService* users = UserDataService::Instance();
    // Set before the pass so that its forced save carries the flag too.
    users->userData()->IsActiveMapOcean = true;
    users->SetDirty();
    users->PassProgressMap(id);
    AnalyticService::UnlockMapEvent(id);
}

void ProgressionMapManager::RefreshProgressStatus(bool isMoveToNextProgress) {
    UserDataService* users = UserDataService::Instance();
    UserData* record = users ? users->userData() : nullptr;
    if (!record) {
        Log::Error("[Progression] There is no user record yet");
        return;
    }
    // An empty id marks a record that has not started the ladder: step 0 is set up whatever the
    // argument says, and there is nothing to pass yet.
    if (record->CurrentIDProgression.empty()) {
        SetupNextProgress(0);
        return;
    }
    if (!isCatchUp) RecheckOldLevel();
    if (!users->IsCompleteProgress()) return;

    // Copies, so the analytics below still describe the item just passed even if a pass call
    // alters the record.
    const std::string id = record->CurrentIDProgression;
    const std::string kind = record->CurrentTypeProgression;
    bool knownKind = true;
    if (kind == fishType) users->PassProgressFish(id);
    else if (kind == bladeType) users->PassProgressBlade(id);
    else if (kind == mapType) PassMap(id);
    else {
        knownKind = false;
        Log::Error("unknow type " + kind);
    }
    if (!isMoveToNextProgress) return;

    // An unknown kind is not reported as a level, yet the step still advances below, so a bad
    // record cannot hold the player on it.
    if (knownKind) {
        // Levels are counted from 1: index 4 is reported as "5" and as the event new_level_5. The
        // sum is done in 64 bits so the largest index does not overflow.
        std::string level = std::to_string(static_cast<long long>(record->CurrentIndexProgression) + 1);
        const char* source = kind == fishType ? "Unlock_Fish" : kind == bladeType ? "Unlock_Blade" : "Unlock_Ocean";
        AnalyticService::LogEvent("progress_level_up",
                                  {{"level_id", level},
                                   {"reward_source", std::string(source)},
                                   {"game_count_last_level_up", std::to_string(record->GameCountBetweenLevelProgress)}},
                                  ANALYTIC_MODULE::FIREBASE);
        AnalyticService::AppsFlyerLogEvent("new_level_" + level, {});
    }
    record->GameCountBetweenLevelProgress = 0;
    users->SetDirty();
    // Once the ladder has been marked finished, another step is tried only if CheckNewData reports
    // something new.
    if (!isFinishProgressMap || users->CheckNewData()) {
        SetupNextProgress(UserData::ClampCount(static_cast<int64_t>(record->CurrentIndexProgression) + 1));
    } else {
        Log::Error("Out of new content");
        isFinishProgressMap = true;
    }
}

// Takes the first catalogue entry flagged for progression that has not been passed, so catalogue
// order decides which substitute comes first. An empty result tells SetupNextProgress to try the
// next kind.
std::string ProgressionMapManager::FindSubstitute(int type) const {
    const GameCatalogue& c = GameCatalogue::Current();
    UserDataService* users = UserDataService::Instance();
    switch (type) {
        case ProgressUnlockItem::Fish:
            for (const auto& f : c.fishes)
                if (f.progression && !users->IsFishPassProgresison(f.id)) return f.id;
            break;
        case ProgressUnlockItem::Blade:
            for (const auto& b : c.blades)
                if (b.progression && !users->IsBladePassProgression(b.id)) return b.id;
            break;
        case ProgressUnlockItem::Map:
            for (const auto& m : c.maps)
                if (m.progression && !users->IsMapPassProgression(m.id)) return m.id;
            break;
    }
    return {};
}

void ProgressionMapManager::SetupNextProgress(int nextIndex) {
    UserDataService* users = UserDataService::Instance();
    UserData* record = users->userData();
    if (!record) return;
    record->CurrentFragmentProgression = 0;
    users->SetDirty();
    if (progressMap && !progressMap->Step(nextIndex)) {
        // No step there: the ladder ends; the record keeps its last item.
        Log::Error(text::Cat("[Progression] Step ", nextIndex, " is past the ordered ladder and there are no loop steps; the ladder ends here"));
        isFinishProgressMap = true;
        return;
    }
    // Must be written before the call below, because CurrentProgressItem reads the index from the
    // record.
    record->CurrentIndexProgression = nextIndex;
    const ProgressUnlockItem* s = CurrentProgressItem();
    if (!s) return;

    bool owned = false;
    // A step without an id leaves owned false but still takes the substitute branch, since there
    // is no item to aim for.
    if (s->hasId()) {
        switch (s->type) {
            case ProgressUnlockItem::Fish: owned = users->IsFishPassProgresison(s->id) || users->IsFishUnlocked(s->id); break;
            case ProgressUnlockItem::Blade: owned = users->IsBladePassProgression(s->id) || users->IsBladeUnlocked(s->id); break;
            default: owned = users->IsMapUnlocked(s->id) || users->IsMapPassProgression(s->id); break;
        }
    }
    if (s->hasId() && !owned) {
        record->CurrentIDProgression = s->id;
        record->TargetFragmentProgression = s->fragmentRequire;
        record->CurrentTypeProgression = KindName(s->type);
    } else {
        // The row is picked by the step's own type and lists that kind first, so a Blade step
        // tries Blade, then Fish, then Map. Rows must stay in the order of the enum values, and
        // those must run from 0 to 2.
        static constexpr int kOrder[3][3] = {
            {ProgressUnlockItem::Fish, ProgressUnlockItem::Blade, ProgressUnlockItem::Map},
            {ProgressUnlockItem::Blade, ProgressUnlockItem::Fish, ProgressUnlockItem::Map},
            {ProgressUnlockItem::Map, ProgressUnlockItem::Fish, ProgressUnlockItem::Blade},
        };
        bool found = false;
        for (int kind : kOrder[s->type]) {
            std::string id = FindSubstitute(kind);
            if (id.empty()) continue;
            record->CurrentIDProgression = id;
            record->CurrentTypeProgression = KindName(kind);
            // The surcharge applies only when the substitute replaces a named item the player
            // already owns and is not a map. With fragmentRequire 20 and a surcharge of 5, a
            // substitute fish needs 25, while a substitute map, or a step without an id, needs 20.
            bool plus = kind != ProgressUnlockItem::Map && s->hasId();
            record->TargetFragmentProgression =
                UserData::ClampCount(static_cast<int64_t>(s->fragmentRequire) + (plus ? progressMap->FragmentRequirePlusForCollected : 0));
            found = true;
            break;
        }
        // No kind has anything left to earn. The flag makes RefreshProgressStatus ask CheckNewData
        // before it tries a further step.
        if (!found) isFinishProgressMap = true;
    }
    Log::Info(text::Format("CurrentID Collect: {0} Index: {1}", record->CurrentIDProgression, record->CurrentIndexProgression));
}

// Marks the named items of the ordered steps before the current one as passed; isCatchUp limits
// this to one run per manager. At index 3 it covers steps 0, 1 and 2. Loop steps are not replayed,
// and the size check stops the loop once the index has gone beyond the ordered list.
void ProgressionMapManager::RecheckOldLevel() {
    UserDataService* users = UserDataService::Instance();
    UserData* record = users->userData();
    if (progressMap && record) {
        const auto& ordered = progressMap->ListProgressUnlockInOrder;
        for (int i = 0; i < record->CurrentIndexProgression && i < static_cast<int>(ordered.size()); ++i) {
            const ProgressUnlockItem& step = ordered[static_cast<size_t>(i)];
            if (!step.hasId()) continue;
            switch (step.type) {
                case ProgressUnlockItem::Map: PassMap(step.id); break;
                case ProgressUnlockItem::Blade: users->PassProgressBlade(step.id); break;
                default: users->PassProgressFish(step.id); break;
            }
        }
    }
    isCatchUp = true;
}

}  // namespace reef
