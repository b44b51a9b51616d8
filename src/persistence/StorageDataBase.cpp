/*
 * Does the store access behind the base record's load and save; both ask for the direct store on
 * each call, so where there is none a save does nothing and a load finds no record, without a log
 * line.
 */
#include "persistence/StorageDataBase.h"

#include "persistence/PlayerPrefsHelper.h"
#include "platform/core/Log.h"
#include "platform/system/PreferenceStore.h"

namespace reef {

void StorageDataBase::SaveData(const std::string& name) const {
    if (PreferenceStore* store = PlayerPrefsHelper::DirectStore()) store->SetString(name, ToJSonString());
}

bool StorageDataBase::ReadStored(const std::string& name, std::string& text) {
    PreferenceStore* store = PlayerPrefsHelper::DirectStore();
    if (!store || !store->HasKey(name)) return false;
    text = store->GetString(name);
    return true;
}

void StorageDataBase::ReportUnreadable(const std::string& name) {
    Log::Error("[Storage] The stored record " + name + " is not a readable record");
}

}  // namespace reef
