// Shared helpers of the fuzz targets: the input as text, a quiet log, a check that
// aborts (so libFuzzer and the corpus driver both stop on a broken property), the
// delivered content, and one engine for targets whose parser lives in a component.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace reef::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The readers log every fault they meet; the console stays quiet (sinks still run).
inline void Quiet() {
    static const bool once = [] {
        Log::SetConsole(false);
        return true;
    }();
    (void)once;
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

// A delivered content file ("configs/fishdataconfig.json"); none when it is missing.
inline std::optional<std::string> ContentText(const std::string& relative) {
    std::ifstream in(std::string(REEF_SOURCE_CONTENT_DIR) + "/" + relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One engine for the whole process (made on first use, never destroyed: the fuzzer
// exits without unwinding).
inline Engine& SharedEngine() {
    static Engine* engine = new Engine();
    return *engine;
}

}  // namespace reef::fuzz

// Aborts with the failed condition when a property of the parser does not hold.
#define FUZZ_CHECK(cond)                                                  \
    do {                                                                  \
        if (!(cond)) ::reef::fuzz::Fail(#cond, __FILE__, __LINE__);       \
    } while (0)
