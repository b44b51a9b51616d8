// Owns the progression ladder and keeps the current step in the user record: heads
// fill the step; a full step passes its item and, when asked, moves to the next one,
// putting an eligible substitute in place of an item the player already owns.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/SingletonMono.h"
#include "services/progression/ProgressionMap.h"

namespace reef {

class UserData;
class UserDataService;

class ProgressionMapManager : public SingletonMono<ProgressionMapManager> {
public:
    static constexpr const char* fishType = "Hero";
    static constexpr const char* bladeType = "Glove";
    static constexpr const char* mapType = "map";
    static constexpr const char* kResourcePath = "configs/progressionmap";

    // Reads a built-in text resource by path; none when it is missing.
    using ResourceLoader = std::function<std::optional<std::string>(const std::string& path)>;
    static void SetResourceLoader(ResourceLoader loader);

    bool isCatchUp = false;
    bool isFinishProgressMap = false;
    std::optional<ProgressionMap> progressMap;

    // Loads the ladder, then RefreshProgressStatus(true). Needs the user record.
    void Init();
    // The same with the ladder text given (empty: the built-in ladder).
    void InitFromText(std::string_view text);

    void RefreshProgressStatus(bool isMoveToNextProgress);
    const ProgressUnlockItem* CurrentProgressItem();
    void SetupNextProgress(int nextIndex);

    static const char* KindName(int type);

protected:
    void OnDestroy() override;

private:
    void ListenToHeads();
    void RecheckOldLevel();
    void PassMap(const std::string& id);
    // The first item of `type` still to earn on the ladder; empty when none.
    std::string FindSubstitute(int type) const;
    UserData* Record() const;

    int _currentIndexProgressItem = -1;
    const ProgressUnlockItem* _currentProgressUnlockItem = nullptr;
};

}  // namespace reef
