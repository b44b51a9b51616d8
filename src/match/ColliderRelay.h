// Hands the trigger contacts of one object's colliders to a callback, so a fish hears
// what its body and its blade touch.
#pragma once

#include <functional>

#include "platform/physics/Collider2D.h"

namespace reef {

class ColliderRelay : public Component, public ITriggerListener {
public:
    std::function<void(Collider2D&)> OnContact;

    void OnTriggerEnter2D(Collider2D& other) override {
        if (OnContact) OnContact(other);
    }
};

}  // namespace reef
