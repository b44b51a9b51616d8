// The loading screen as the desktop demo shows it: the screen manager with its slots,
// the loading screen filling to 100 % over a few seconds, and the back key closing the
// top screen before it reaches the game.
#pragma once

namespace reef {

class Engine;

// Creates the screen manager if there is none, and shows the loading screen over the
// current scene; its bar fills over `seconds` of real time and stays full. Escape (or a
// controller's back button) closes it.
void ShowLoadingDemo(Engine& engine, float seconds = 3.0f);

// True while a screen is showing or a screen answered this frame's back key: the game
// leaves the back key to the screens then.
bool ScreensOwnBackKey();

}  // namespace reef
