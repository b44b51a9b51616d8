// A multicast event for widgets and screens: listeners are added with an optional key
// (an owner and a slot) so that one entry can be taken out again, and invoking is safe
// while listeners add or remove themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace reef {

struct ListenerKey {
    const void* owner = nullptr;
    int slot = 0;
    bool operator==(const ListenerKey&) const = default;
};

template <typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for RemoveListener(id).
    int AddListener(Fn fn, ListenerKey key = {}) {
        entries_.push_back({++lastId_, key, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) { entries_.erase(entries_.begin() + static_cast<long>(i)); return; }
    }
    // Removes the first entry registered under key; false when there was none.
    bool RemoveListener(ListenerKey key) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key && key.owner) {
                entries_.erase(entries_.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    int Count(ListenerKey key) const {
        int n = 0;
        for (const auto& e : entries_) n += e.key == key ? 1 : 0;
        return n;
    }

    // Calls every listener present when the call starts (in order of adding).
    void Invoke(Args... args) {
        if (entries_.empty()) return;
        // Listeners are called through copies, so one may add or remove listeners, or
        // destroy this event's owner, while it runs. A few copies fit on the stack (no
        // heap, and nothing of this object is touched once the calls begin).
        const size_t n = entries_.size();
        if (n <= kCopiesOnStack) {
            Fn copies[kCopiesOnStack];
            for (size_t i = 0; i < n; ++i) copies[i] = entries_[i].fn;
            for (size_t i = 0; i < n; ++i)
                if (copies[i]) copies[i](args...);
            return;
        }
        std::vector<Fn> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& e : entries_) snapshot.push_back(e.fn);
        for (auto& fn : snapshot)
            if (fn) fn(args...);
    }

private:
    static constexpr size_t kCopiesOnStack = 8;
    struct Entry {
        int id;
        ListenerKey key;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace reef
