/*
 * Keeps the current store as a non-owning pointer, null until set.
 */
#include "platform/PreferenceStore.h"

namespace reef {

namespace {
PreferenceStore* g_store = nullptr;
}

PreferenceStore* PreferenceStore::Current() { return g_store; }
void PreferenceStore::SetCurrent(PreferenceStore* store) { g_store = store; }

}  // namespace reef
