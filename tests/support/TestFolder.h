// A folder of the running test's own under the system's temporary folder,
// "reef-<what>-<pid>-<test name>": emptied of an earlier run's files and made afresh.
// The fixture removes it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace reef::test {

inline std::filesystem::path FreshTestFolder(std::string_view what) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("reef-" + std::string(what) + "-" + std::to_string(::getpid()) +
                                                      "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace reef::test
