// A typed multicast event: listeners connect with an owner key and are called in the
// order they connected. Connecting again with the same owner replaces the earlier
// connection (a subscriber never hears an event twice), and an owner disconnects before
// it goes. A lower layer owns the signal; a higher one listens, so nothing includes up.
//
// Emitting allocates nothing; a listener may connect or disconnect others while the
// signal is being emitted (changes apply from the next emission).
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace reef {

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void Connect(const void* owner, Listener listener) {
        Disconnect(owner);
        // While emitting, the list must not move under the listener being called.
        (emitting_ > 0 ? pending_ : listeners_).push_back({owner, std::move(listener), true});
    }

    void Disconnect(const void* owner) {
        auto same = [owner](const Entry& e) { return e.owner == owner; };
        std::erase_if(pending_, same);
        auto at = std::find_if(listeners_.begin(), listeners_.end(), same);
        if (at == listeners_.end()) return;
        if (emitting_ > 0) {
            at->owner = nullptr;  // swept once the emission is over; it may be the one running
            at->live = false;
            dirty_ = true;
        } else {
            listeners_.erase(at);
        }
    }

    void Emit(Args... args) {
        ++emitting_;
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (listeners_[i].live) listeners_[i].listener(args...);
        }
        if (--emitting_ > 0) return;
        if (dirty_) {
            std::erase_if(listeners_, [](const Entry& e) { return !e.live; });
            dirty_ = false;
        }
        for (Entry& e : pending_) listeners_.push_back(std::move(e));
        pending_.clear();
    }

    size_t listenerCount() const {
        auto live = [](const Entry& e) { return e.live; };
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), live)) + pending_.size();
    }

private:
    struct Entry {
        const void* owner;
        Listener listener;
        bool live = true;
    };
    std::vector<Entry> listeners_;
    std::vector<Entry> pending_;  // connected during an emission
    int emitting_ = 0;
    bool dirty_ = false;
};

}  // namespace reef
