// The game's command line (app/reefclash/AppOptions): the input split at line breaks
// into arguments after the program name, parsed as main() parses argv, then what the
// run derives from the options. Help and error texts go to a muted stream.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "reefclash/AppOptions.h"

namespace {

class NullBuffer final : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The help text lists the settings: no settings file of this machine is read.
    setenv("XDG_CONFIG_HOME", "/nonexistent/reef-fuzz", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace reef;
    fuzz::Quiet();
    static NullBuffer muted;
    std::string_view text = fuzz::Text(data, size);
    std::vector<std::string> args{"reefclash"};
    for (size_t start = 0; start < text.size();) {  // "a\n\nb\n" is "a", "", "b"
        size_t end = std::min(text.find('\n', start), text.size());
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::streambuf* out = std::cout.rdbuf(&muted);
    std::streambuf* err = std::cerr.rdbuf(&muted);
    AppOptions options;
    int exitCode = -1;
    bool run = ParseAppOptions(static_cast<int>(args.size()), argv.data(), options, exitCode);
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);

    if (run) {
        FUZZ_CHECK(exitCode == 0);
        FUZZ_CHECK(options.width >= 320 && options.width <= 7680 && options.height >= 240 && options.height <= 4320);
        FUZZ_CHECK(options.frames >= -1 && options.matches >= -1);
        (void)options.FramesToRun();
        if (options.headless) FUZZ_CHECK(options.SeedToUse() != 0);
    } else {
        FUZZ_CHECK(exitCode >= 0);
    }
    return 0;
}
