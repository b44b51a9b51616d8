// A scratch copy of the delivered content folder that a test may break on purpose.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace reef::testing {

// Copies the whole content folder into a temporary directory of its own and deletes it on
// destruction, so tests can damage files without touching the source. Resources are named without
// the .json ending. Copying the object is disabled because two owners would delete one directory.
class TempContent {
public:
    TempContent() {
        static std::atomic<int> counter{0};
        // The process id separates parallel test runs, and the counter separates instances within
        // one.
        dir_ = std::filesystem::temp_directory_path() /
               ("reef-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears leftovers under a reused process id, since the copy fails on files that already
        // exist.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(REEF_SOURCE_CONTENT_DIR, dir_, std::filesystem::copy_options::recursive);
    }
    ~TempContent() {
        // The error-code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    std::string dir() const { return dir_.string(); }
    std::filesystem::path File(const std::string& resource) const { return dir_ / (resource + ".json"); }

    nlohmann::ordered_json Read(const std::string& resource) const {
        std::ifstream in(File(resource));
        return nlohmann::ordered_json::parse(in);
    }
    void Write(const std::string& resource, const nlohmann::ordered_json& j) const { WriteText(resource, j.dump(2)); }
    void WriteText(const std::string& resource, const std::string& text) const {
        std::ofstream(File(resource), std::ios::trunc) << text;
    }
    void Edit(const std::string& resource, const std::function<void(nlohmann::ordered_json&)>& change) const {
        // Ordered JSON preserves key order through the rewrite.
        nlohmann::ordered_json j = Read(resource);
        change(j);
        Write(resource, j);
    }
    void Remove(const std::string& resource) const { std::filesystem::remove(File(resource)); }

private:
    std::filesystem::path dir_;
};

}  // namespace reef::testing
