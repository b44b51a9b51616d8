// The run report of a page: the game writes it to a file of the page's memory, and each
// new line goes to the browser console as "[report] {...}" for the test driver (and a
// developer) to read.
#pragma once

#include <cstdint>
#include <string>

namespace reef {

class ReportEcho {
public:
    explicit ReportEcho(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }
    // Prints the lines written since the last call.
    void Flush();

private:
    std::string path_;
    uint64_t offset_ = 0;
    std::string partial_;
};

}  // namespace reef
