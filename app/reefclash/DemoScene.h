// The sample scene the shell shows until the game's own scenes arrive: a fish with its
// blade swimming over a water background with bubbles, its name label and a title,
// music playing.
#pragma once

#include <functional>

namespace reef {

class Engine;
class AudioPlayer;

// Builds the scene into the engine's active scene and starts the music. `quit` is
// called when the back key is pressed.
void BuildDemoScene(Engine& engine, AudioPlayer* audio, std::function<void()> quit);

}  // namespace reef
