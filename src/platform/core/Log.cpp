/*
 * Filters each log line through the global switch, then hands it to the console logger and to the
 * registered sinks. One shared state holds both switches, the logger and the sink list; the
 * switches are atomics read without the mutex, which guards only the list and its ids.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace reef {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    std::atomic<bool> enabled{true};
    std::atomic<bool> console{true};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("reef");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

LogState& State() {
    // Built on first use, so code running in static initialisers can already log.
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (!s.enabled.load(std::memory_order_relaxed)) return;
    if (s.console.load(std::memory_order_relaxed)) {
        switch (level) {
            // The text goes in as an argument, so braces inside it are not parsed as a format.
            case LogLevel::Info: s.logger->info("{}", text); break;
            case LogLevel::Warning: s.logger->warn("{}", text); break;
            case LogLevel::Error: s.logger->error("{}", text); break;
        }
    }
    // Sinks run with the mutex held, so a sink must not log, add or remove sinks itself.
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetConsole(bool enabled) { State().console = enabled; }

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so a stale id cannot remove a later sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

}  // namespace reef
