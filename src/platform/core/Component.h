// The base of every behaviour attached to a GameObject, with the familiar life cycle:
// Awake when created (on an active object), OnEnable, Start before the first update,
// Update / LateUpdate / FixedUpdate, OnDisable, OnDestroy.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace reef {

class GameObject;
class Engine;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Timed routines owned by this component; they end when it is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Shorthands for the owner's transform and lookups.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the engine that the phase is not used, so a component
    // that does not override a phase leaves that phase's list after one call.
    virtual void Update() { unusedPhases_ |= kUpdatePhase; }
    virtual void LateUpdate() { unusedPhases_ |= kLatePhase; }
    virtual void FixedUpdate() { unusedPhases_ |= kFixedPhase; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;             // OnEnable delivered and OnDisable not yet
    bool destroyPending_ = false;
    static constexpr uint8_t kUpdatePhase = 1, kLatePhase = 2, kFixedPhase = 4;
    uint8_t unusedPhases_ = 0;
    int32_t updateSlot_ = -1, lateSlot_ = -1, fixedSlot_ = -1, startSlot_ = -1;
    uint32_t routineCount_ = 0;     // routines alive for this owner (skips scans when 0)
    friend class RoutineScheduler;
};

}  // namespace reef
