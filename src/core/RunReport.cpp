#include "core/RunReport.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace reef {

RunReport& RunReport::Instance() {
    static RunReport report;
    return report;
}

bool RunReport::Open(const std::string& path) {
    Close();
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        Log::Error("Cannot write the run report to " + path);
        return false;
    }
    return true;
}

void RunReport::Close() {
    if (out_.is_open()) out_.close();
}

void RunReport::Write(const char* event, std::initializer_list<Field> fields) {
    if (!out_.is_open()) return;
    nlohmann::ordered_json line;
    line["event"] = event;
    for (const Field& field : fields) {
        const char* name = field.first;
        std::visit([&line, name](const auto& v) { line[name] = v; }, field.second);
    }
    // Texts may carry bytes from outside (an input script's bad line): bytes that are not
    // UTF-8 come out as U+FFFD rather than stopping the run.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace reef
