// Collects the log lines written while it is alive, for tests that check log texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace reef::test {

class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Log::RemoveSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines equal to `text` at `level`.
    int Count(LogLevel level, std::string_view text) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level && l.text == text ? 1 : 0;
        return n;
    }
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    // Lines equal to `text`, at any level.
    int Count(std::string_view text) const {
        int n = 0;
        for (const auto& l : lines) n += l.text == text ? 1 : 0;
        return n;
    }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // Lines holding `part` anywhere, at any level.
    int CountPart(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    bool ContainsPart(std::string_view part) const { return CountPart(part) > 0; }
    // Lines at `level` holding `part`.
    int CountPart(LogLevel level, std::string_view part) const {
        int n = 0;
        for (const auto& l : lines) n += l.level == level && l.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    bool ContainsPart(LogLevel level, std::string_view part) const { return CountPart(level, part) > 0; }
    void Clear() { lines.clear(); }

    std::vector<Line> lines;

private:
    int id_ = 0;
};

}  // namespace reef::test
