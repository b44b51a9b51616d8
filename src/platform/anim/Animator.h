// Animator states: a small state machine driven by named triggers. Each state carries
// behaviours that hear when it is entered, updated and left (SpineAnimation starts a
// skeletal animation on entry). Transitions go from one state, or from any state, to
// another when their trigger is set; a transition consumes its trigger.
//
// A trigger set while the animator is running is acted on at once (the new state's
// behaviours run before SetTrigger returns), so the state change shows in the same
// frame; one set while the animator is off waits until it runs again. A trigger that no
// transition of the current state takes stays set until one does or it is reset. The
// animator enters its default state whenever it is enabled (a pooled object comes back
// in its first state). Set up by code when the object is built; nothing is allocated
// by triggers or updates afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace reef {

class Animator;
struct AnimatorState;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorState& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorState& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorState& /*state*/) {}
};

struct AnimatorState {
    std::string name;
    // Added through AddBehaviour, which notes the behaviours that have an update of their
    // own: the animator's frame update passes over a state with none (most states only
    // start an animation on entry, and a crowd of fish would read every behaviour of
    // every state each frame for nothing).
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    bool hasUpdates = false;

    template <typename T, typename... Args>
    T* AddBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        behaviours.push_back(std::move(b));
        // T's own OnStateUpdate, or one of a base between it and StateMachineBehaviour,
        // names a member of that class; the default one names StateMachineBehaviour's.
        using Default = void (StateMachineBehaviour::*)(Animator&, const AnimatorState&);
        if constexpr (!std::is_same_v<decltype(&T::OnStateUpdate), Default>) hasUpdates = true;
        return raw;
    }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
};

class Animator : public Component {
public:
    static constexpr int kAnyState = -1;
    static constexpr int kMaxTriggers = 32;

    // ---- building ----
    // Adds a state (the first one added is the default); returns its index.
    int AddState(std::string stateName);
    // Declares a trigger; returns its index (the existing one for a known name).
    int AddTrigger(std::string_view triggerName);
    // A transition from `from` (kAnyState: any state) to `to` when `trigger` is set. A
    // transition from any state into the state the animator is already in consumes the
    // trigger and changes nothing unless `canTransitionToSelf`.
    void AddTransition(int from, std::string_view trigger, int to, bool canTransitionToSelf = false);
    void AddAnyStateTransition(std::string_view trigger, int to, bool canTransitionToSelf = false) {
        AddTransition(kAnyState, trigger, to, canTransitionToSelf);
    }
    int defaultState = 0;

    // ---- running ----
    // Sets the trigger (an unknown name logs a warning once per name and is ignored).
    void SetTrigger(std::string_view triggerName);
    void ResetTrigger(std::string_view triggerName);
    bool IsTriggerSet(std::string_view triggerName) const;
    // Goes to the named state now (behaviours exit and enter); false for an unknown name.
    bool Play(std::string_view stateName);

    int FindState(std::string_view stateName) const;
    int FindTrigger(std::string_view triggerName) const;
    size_t stateCount() const { return states_.size(); }
    AnimatorState& state(size_t index) { return states_[index]; }
    const AnimatorState& state(size_t index) const { return states_[index]; }
    int currentState() const { return current_; }
    // The current state's name; empty before the animator has entered a state.
    std::string_view currentStateName() const;
    // How many states have been entered (tests and tools).
    int stateEnterCount() const { return enterCount_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Transition {
        int from;
        int trigger;
        int to;
        bool toSelf;
    };
    void Evaluate();
    void Enter(int state);

    std::vector<AnimatorState> states_;
    std::vector<std::string> triggers_;
    std::vector<Transition> transitions_;
    std::vector<std::string> warned_;
    uint32_t set_ = 0;  // one bit per trigger
    int current_ = -1;
    int enterCount_ = 0;
    bool evaluating_ = false;
};

}  // namespace reef
