// The game's log gate: three levels and one switch for all of them. Lines go to
// spdlog (stderr) and to any sinks attached, which is how tests read log texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace reef {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // One switch for every level (the start scene's debug setting drives it).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Mutes the console while sinks still receive lines (tests and headless tools).
    static void SetConsole(bool enabled);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace reef
