// The game's debug log gate: one switch (set from the start scene's debug setting at
// boot) and the engine's log types mapped onto the three log levels.
#pragma once

#include <string_view>

namespace reef {

enum class LogType { Error, Assert, Warning, Log, Exception };

class Development {
public:
    static inline bool isEnableDebug = true;

    // Nothing when the gate is off; a warning for Warning, an ordinary line for Log,
    // an error line for every other type.
    static void Log(std::string_view text, LogType type = LogType::Log);
};

}  // namespace reef
