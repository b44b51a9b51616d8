// Collects log lines for the length of a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace reef::testing {

// Turns logging on and registers a sink that copies each line into a list tests can search. The
// sink holds this object's address, so the destructor removes it, then puts the earlier enabled
// state back. Text is copied because the sink receives only a view.
class LogCapture {
public:
    LogCapture() {
        wasEnabled_ = Log::IsEnabled();
        Log::SetEnabled(true);
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() {
        Log::RemoveSink(id_);
        Log::SetEnabled(wasEnabled_);
    }

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    // Lines containing `part`.
    int Count(std::string_view part) const {
        int n = 0;
        // Each match adds 0 or 1, so a line holding the part twice counts once.
        for (const Line& l : lines) n += l.text.find(part) != std::string::npos;
        return n;
    }
    bool Has(std::string_view part) const { return Count(part) > 0; }
    bool HasExact(std::string_view text, LogLevel level) const {
        for (const Line& l : lines)
            if (l.text == text && l.level == level) return true;
        return false;
    }

private:
    int id_ = 0;
    bool wasEnabled_ = true;
};

}  // namespace reef::testing
