/*
 * Maps an object's name to its first holder: Awake claims the name or destroys the copy, and
 * OnDestroy releases it.
 */
#include "core/GlobalData.h"

namespace reef {

void GlobalData::Awake() {
    GameObject& self = gameObject();
    Engine& engine = self.engine();
    if (!self.parent()) engine.DontDestroyOnLoad(&self);
    auto it = cache.find(self.name);
    if (it != cache.end() && it->second != &self) {
        engine.DestroyImmediate(&self);
        // The copy leaves with registeredName_ empty, so its OnDestroy can't erase the holder's
        // entry.
        return;
    }
    cache[self.name] = &self;
    registeredName_ = self.name;
}

void GlobalData::OnDestroy() {
    if (registeredName_.empty()) return;
    auto it = cache.find(registeredName_);
    if (it != cache.end() && it->second == &gameObject()) cache.erase(it);
}

}  // namespace reef
