// The stored user record (the JSON text under USER_DATA_PREF): read as the game reads
// it at start-up, then everything a start and a match do with it (the old-data
// conversion, the ladder, heads, a level, the speed scale, a forced save), and the
// saved text must read back to the same record.
#include <nlohmann/json.hpp>

#include "PlayerFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    std::string_view text = fuzz::Text(data, size);

    // The record alone.
    std::unique_ptr<UserData> record = StorageDataBase::FromJSonString<UserData>(text);
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    const bool isObject = !parsed.is_discarded() && parsed.is_object();
    FUZZ_CHECK((record != nullptr) == isObject);
    if (record) {
        std::string written = record->ToJSonString();
        auto again = StorageDataBase::FromJSonString<UserData>(written);
        FUZZ_CHECK(again && again->ToJSonString() == written);
    }

    // The record in the store, as a returning player's start finds it.
    fuzz::Player player(text);
    UserDataService& users = player.users();
    FUZZ_CHECK(users.isNewUser() == !isObject);
    if (!isObject) FUZZ_CHECK(player.store().GetString(UserDataServiceBase::USER_DATA_PREF_UNREADABLE) == text);
    users.CheckAndConvertOldData();
    player.ladder().InitFromText(fuzz::ContentText("configs/progressionmap.json").value_or(""));
    (void)player.ladder().CurrentProgressItem();
    player.FinishSteps(2);
    users.AddLevel(1, true);
    users.AddLevel(1, false);
    (void)users.GetScaleSpeed();
    (void)users.GetMapIdSelected();
    (void)users.CheckNewData();
    users.Save(true);

    std::string saved = player.store().GetString(UserDataServiceBase::USER_DATA_PREF);
    auto reread = StorageDataBase::FromJSonString<UserData>(saved);
    FUZZ_CHECK(reread && reread->ToJSonString() == saved);
    return 0;
}
