// The loading screen's template ("Loading": deep-sea background with light rays,
// rising bubbles, swaying weed and passing fish; the title art; the progress bar with
// its percentage) and its registration in screen slot GUI_LoadingHandler.
#pragma once

namespace reef {

class Engine;
class GameObject;

inline constexpr const char* kLoadingTemplate = "Loading";

// Registers the template with the engine and the LoadingHandler factory for slot 0.
void RegisterLoadingScreen(Engine& engine);
// Builds the screen's widget tree under `root` (the template's factory).
void BuildLoadingScreen(GameObject& root);

}  // namespace reef
