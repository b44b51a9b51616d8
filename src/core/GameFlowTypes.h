// The shared vocabulary of the game flow: the match state, how a match was reached,
// and the scene, tag and layer names every subsystem spells the same way.
#pragma once

#include <cstdint>
#include <string_view>

namespace reef {

// The match state. `Tututorial` is spelled as the rest of the game has always spelled it.
enum class GameState : int32_t {
    Ready = 0,
    Tututorial = 1,
    ReadyToPlay = 2,
    Playing = 3,
    Pausing = 4,
    End = 5,
    Win = 6,
};

// Online: the match came through the matchmaking screen (fish show flags).
enum class GameMode : int32_t { Online = 0, Offline = 1 };

constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Ready: return "Ready";
        case GameState::Tututorial: return "Tututorial";
        case GameState::ReadyToPlay: return "ReadyToPlay";
        case GameState::Playing: return "Playing";
        case GameState::Pausing: return "Pausing";
        case GameState::End: return "End";
        case GameState::Win: return "Win";
    }
    return "Unknown";
}

constexpr std::string_view GameModeName(GameMode mode) {
    return mode == GameMode::Online ? "Online" : "Offline";
}

struct SceneName {
    static constexpr const char* Initial = "Initial";
    static constexpr const char* GamePlay = "GamePlay";
    static constexpr const char* Main = "Main";
};

struct TagName {
    static constexpr const char* Player = "Player";
    static constexpr const char* Bot = "Bot";
    static constexpr const char* Collectable = "Collectable";
    static constexpr const char* FishHead = "FishHead";
    static constexpr const char* FishBody = "FishBody";
};

struct LayerName {
    static constexpr const char* UI = "UI";
    static constexpr const char* Default = "Default";
    static constexpr const char* MapUI = "MapUI";
    static constexpr const char* MapUITutorial = "MapUITutorial";
    // The match's own: pick-ups and the colliders bots look for, which make no contacts,
    // and fish bodies and blades, which touch each other but not their own kind.
    static constexpr const char* Pickup = "Pickup";
    static constexpr const char* Scan = "Scan";
    static constexpr const char* Body = "Body";
    static constexpr const char* Blade = "Blade";
};

}  // namespace reef
