/*
 * Each enable starts a coroutine that waits, then switches the object off.
 */
#include "core/pool/AutoDisable.h"

namespace reef {

void AutoDisable::OnEnable() { StartCoroutine(IDisable()); }

Routine AutoDisable::IDisable() {
    co_await Seconds(TimeDisable);
    gameObject().SetActive(false);
}

}  // namespace reef
