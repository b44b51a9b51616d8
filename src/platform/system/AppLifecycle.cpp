/*
 * Keeps a process-wide list of listeners and passes an event to them in the order they were added.
 * The id from AddListener is what RemoveListener and Notify find an entry by. Nothing is locked,
 * so calls must not overlap between threads.
 */
#include "platform/system/AppLifecycle.h"

#include <utility>
#include <vector>

namespace reef {

namespace {
struct Entry {
    int id;
    AppLifecycle::Listener listener;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
// Ids count up and are not reused, so removing an old one again does nothing.
int g_nextId = 1;
}  // namespace

int AppLifecycle::AddListener(Listener listener) {
    int id = g_nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::RemoveListener(int id) { std::erase_if(Listeners(), [id](const Entry& e) { return e.id == id; }); }

void AppLifecycle::Notify(AppEvent event) {
    // A listener may remove itself while it is called: walk a copy of the ids.
    std::vector<int> ids;
    // A listener added during the event misses it, and one removed before its turn is skipped.
    for (const Entry& e : Listeners()) ids.push_back(e.id);
    for (int id : ids)
        for (const Entry& e : Listeners())
            if (e.id == id) {
                // Called through a copy, since changing the list could destroy the stored function
                // while it runs.
                Listener l = e.listener;
                l(event);
                break;
            }
}

const char* AppLifecycle::Name(AppEvent event) {
    switch (event) {
        case AppEvent::WillEnterBackground: return "WillEnterBackground";
        case AppEvent::DidEnterForeground: return "DidEnterForeground";
        case AppEvent::FocusLost: return "FocusLost";
        case AppEvent::FocusGained: return "FocusGained";
        case AppEvent::QuitRequested: return "QuitRequested";
        case AppEvent::LowMemory: return "LowMemory";
    }
    return "?";
}

}  // namespace reef
