// Reading back a run report (one JSON object a line, as --report and the headless game
// write it): every line, the lines of one event, and a file's whole text.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace reef::test {

inline std::vector<nlohmann::json> ReadReport(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& lines, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines)
        if (l.value("event", "") == name) out.push_back(l);
    return out;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace reef::test
