/*
 * Follows a growing report file and prints its finished lines to the browser console, remembering
 * between calls how far it has read.
 */
#include "ReportEcho.h"

#include <emscripten.h>

#include <fstream>

namespace reef {

void ReportEcho::Flush() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const auto size = static_cast<uint64_t>(in.tellg());
    if (size <= offset_) return;
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string chunk(size - offset_, '\0');
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    offset_ = size;
    // A line caught half written waits in partial_: "ab" now and "c\n" at the next call print as
    // one "abc".
    partial_ += chunk;
    size_t start = 0;
    for (size_t nl = partial_.find('\n'); nl != std::string::npos; nl = partial_.find('\n', start)) {
        const std::string line = "[report] " + partial_.substr(start, nl - start);
        EM_ASM({ console.log(UTF8ToString($0)); }, line.c_str());
        start = nl + 1;
    }
    partial_.erase(0, start);
}

}  // namespace reef
