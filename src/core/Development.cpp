/*
 * Filters debug text by the gate and forwards it to one log level.
 */
#include "core/Development.h"

#include "platform/core/Log.h"

namespace reef {

void Development::Log(std::string_view text, LogType type) {
    if (!isEnableDebug) return;
    switch (type) {
        // The full qualification is needed because plain Log here names this member function.
        case LogType::Warning: ::reef::Log::Warning(text); break;
        case LogType::Log: ::reef::Log::Info(text); break;
        default: ::reef::Log::Error(text); break;
    }
}

}  // namespace reef
