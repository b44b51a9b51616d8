// The engine-wide services a shell hands to the game (input, graphics, text, art, device,
// haptics, browser), cleared in one place when the shell goes, after its systems and the
// engine and before the backends behind them.
#pragma once

namespace reef {

void ClearEngineCurrents();

}  // namespace reef
