// A content helper that hands the trigger contacts of its object to lists of
// callbacks. The physics layer reports contacts as they begin, so the "begin" list is
// the one that fires; the other two are kept for content that binds them and fire
// when the physics layer reports lasting and ending contacts.
#pragma once

#include <functional>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace reef {

class TriggerCallback : public Component, public ITriggerListener {
public:
    using Callback = std::function<void(Collider2D&)>;
    std::vector<Callback> OnTriggerEnter;
    std::vector<Callback> OnTriggerStay;
    std::vector<Callback> OnTriggerExit;

    void OnTriggerEnter2D(Collider2D& other) override {
        for (size_t i = 0; i < OnTriggerEnter.size(); ++i)
            if (OnTriggerEnter[i]) OnTriggerEnter[i](other);
    }
};

}  // namespace reef
