// A game object's tag: a string that counts, process-wide, how often any tag took a new
// value, so a system that sorts objects by tag (the physics queries keep the pick-ups
// apart) knows when its sorting may be stale. Reads are those of a std::string; a tag
// changes only by assignment (the in-place editors are hidden).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace reef {

class ObjectTag : public std::string {
public:
    ObjectTag() = default;
    ObjectTag(const char* value) : std::string(value) {}
    ObjectTag(std::string value) : std::string(std::move(value)) {}
    explicit ObjectTag(std::string_view value) : std::string(value) {}
    ObjectTag(const ObjectTag&) = default;
    ObjectTag(ObjectTag&&) = default;

    ObjectTag& operator=(const ObjectTag& value) { return Set(value); }
    ObjectTag& operator=(ObjectTag&& value) { return Set(value); }
    ObjectTag& operator=(const std::string& value) { return Set(value); }
    ObjectTag& operator=(std::string_view value) { return Set(value); }
    ObjectTag& operator=(const char* value) { return Set(value); }

    // Goes up each time a tag anywhere takes a value other than the one it held.
    static uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }

    // Read-only element access: writes go through assignment.
    const char& operator[](size_t i) const { return std::string::operator[](i); }
    const char* data() const { return std::string::data(); }
    const_iterator begin() const { return std::string::begin(); }
    const_iterator end() const { return std::string::end(); }

    void clear() = delete;
    void push_back(char) = delete;
    void pop_back() = delete;
    template <typename... A> ObjectTag& append(A&&...) = delete;
    template <typename... A> ObjectTag& assign(A&&...) = delete;
    template <typename... A> ObjectTag& insert(A&&...) = delete;
    template <typename... A> ObjectTag& erase(A&&...) = delete;
    template <typename... A> ObjectTag& replace(A&&...) = delete;
    template <typename... A> void resize(A&&...) = delete;
    template <typename A> ObjectTag& operator+=(A&&) = delete;
    void swap(std::string&) = delete;

private:
    ObjectTag& Set(std::string_view value) {
        if (std::string_view(*this) != value) {
            std::string::assign(value.data(), value.size());
            changes_.fetch_add(1, std::memory_order_relaxed);
        }
        return *this;
    }

    static inline std::atomic<uint64_t> changes_{0};
};

}  // namespace reef
