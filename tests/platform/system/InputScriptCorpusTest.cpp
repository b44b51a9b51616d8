// The input script parser's fuzz target (tests/fuzz/InputScriptFuzz.cpp) fed every file
// of its seed corpus, as an ordinary test: a broken property aborts with its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

TEST(InputScriptFuzzCorpus, EverySeedPassesTheFuzzTargetsChecks) {
    namespace fs = std::filesystem;
    std::vector<fs::path> seeds;
    for (const auto& e : fs::directory_iterator(REEF_INPUT_SCRIPT_CORPUS))
        if (e.is_regular_file()) seeds.push_back(e.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), 5u) << "the corpus needs its seeds";
    for (const fs::path& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        // Exactly the file's size, so a read past the end shows under a sanitizer.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(seed.filename().string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size()), 0);
    }
}

}  // namespace
