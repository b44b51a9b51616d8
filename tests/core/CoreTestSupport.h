// Helpers of the core tests: a log capture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace reef::test {

class CoreLog {
public:
    CoreLog() {
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    ~CoreLog() { Log::RemoveSink(id_); }
    CoreLog(const CoreLog&) = delete;
    CoreLog& operator=(const CoreLog&) = delete;

    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    int Count(LogLevel level, std::string_view text) const {
        int n = 0;
        for (auto& l : lines) n += l.level == level && l.text == text;
        return n;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int id_ = 0;
};

}  // namespace reef::test
