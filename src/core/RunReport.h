// The headless run report: one JSON object per line for each milestone of a run (boot
// decision, scene loads, match start and end), written to the file given by --report.
// Tests and tools read it; when no file is open, nothing is written.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace reef {

class RunReport {
public:
    using Value = std::variant<std::string, const char*, int64_t, int, double, float, bool>;
    using Field = std::pair<const char*, Value>;

    static RunReport& Instance();

    bool Open(const std::string& path);
    void Close();
    bool isOpen() const { return out_.is_open(); }
    // {"event": event, fields...}, flushed at once so a killed run keeps its lines. A
    // text that is not UTF-8 has its stray bytes replaced by U+FFFD.
    void Write(const char* event, std::initializer_list<Field> fields = {});

private:
    std::ofstream out_;
};

}  // namespace reef
