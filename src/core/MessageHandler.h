// A subscriber of the message bus. Two handlers are equal when they call the same
// method on the same object (Bind), or carry the same key (a free callable), so a
// subscriber can remove exactly what it added. Copying a handler never allocates.
#pragma once

#include <cstring>
#include <functional>
#include <memory>

#include "core/Message.h"

namespace reef {

class MessageHandler {
public:
    MessageHandler() = default;

    template <typename T>
    static MessageHandler Bind(T* object, void (T::*method)(const Message&)) {
        MessageHandler h;
        h.object_ = object;
        static_assert(sizeof(method) <= sizeof(h.method_), "member pointer too large");
        std::memcpy(h.method_, &method, sizeof(method));
        h.thunk_ = [](void* obj, const unsigned char* bytes, const Message& m) {
            void (T::*mp)(const Message&);
            std::memcpy(&mp, bytes, sizeof(mp));
            (static_cast<T*>(obj)->*mp)(m);
        };
        return h;
    }

    // A free callable; handlers made with the same key are equal.
    MessageHandler(const void* key, std::function<void(const Message&)> callable)
        : key_(key), callable_(std::make_shared<std::function<void(const Message&)>>(std::move(callable))) {}

    explicit operator bool() const { return thunk_ || (callable_ && *callable_); }

    void operator()(const Message& message) const {
        if (thunk_) thunk_(object_, method_, message);
        else if (callable_ && *callable_) (*callable_)(message);
    }

    bool operator==(const MessageHandler& o) const {
        if (thunk_ || o.thunk_)
            return thunk_ == o.thunk_ && object_ == o.object_ && std::memcmp(method_, o.method_, sizeof(method_)) == 0;
        return key_ == o.key_ && static_cast<bool>(callable_) == static_cast<bool>(o.callable_);
    }

private:
    using Thunk = void (*)(void*, const unsigned char*, const Message&);
    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    Thunk thunk_ = nullptr;
    const void* key_ = nullptr;
    std::shared_ptr<std::function<void(const Message&)>> callable_;
};

}  // namespace reef
