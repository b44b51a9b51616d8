/*
 * Keeps the process-wide host page pointer, borrowed and null until set.
 */
#include "platform/system/HostPage.h"

namespace reef {

namespace {
HostPage* g_page = nullptr;
}

HostPage* HostPage::Current() { return g_page; }
void HostPage::SetCurrent(HostPage* page) { g_page = page; }

}  // namespace reef
