// Application life-cycle events from the backend to the game: going to the background
// (the moment the user record must be saved), coming back, focus, quit requests.
#pragma once

#include <functional>

namespace reef {

enum class AppEvent { WillEnterBackground, DidEnterForeground, FocusLost, FocusGained, QuitRequested, LowMemory };

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Backends call this; every listener hears the event in the order they were added.
    static void Notify(AppEvent event);
    static const char* Name(AppEvent event);

    // The game asks to end the run (the developer screen's wipe); the platform's frame
    // loop ends after the current frame.
    static void RequestQuit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuitRequest() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace reef
