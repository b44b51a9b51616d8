/*
 * Runs a state machine whose triggers are bits in one word. Setting a trigger marks its bit and,
 * on a running animator, evaluates the transitions at once; otherwise the bit waits for the next
 * enable or update. A taken transition clears the bit, then lets the old state's behaviours hear
 * the exit before the new state's hear the entry. States have to be added before the transitions
 * that lead to them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

int Animator::AddState(std::string stateName) {
    AnimatorState s;
    s.name = std::move(stateName);
    states_.push_back(std::move(s));
    return static_cast<int>(states_.size()) - 1;
}

int Animator::AddTrigger(std::string_view triggerName) {
    int found = FindTrigger(triggerName);
    if (found >= 0) return found;
    // set_ has 32 bits, one per trigger, so an index past 31 would have no bit of its own.
    if (static_cast<int>(triggers_.size()) >= kMaxTriggers) {
        Log::Error(text::Cat("Animator of ", gameObject().name, ": too many triggers for ", triggerName));
        return -1;
    }
    triggers_.emplace_back(triggerName);
    return static_cast<int>(triggers_.size()) - 1;
}

void Animator::AddTransition(int from, std::string_view trigger, int to, bool canTransitionToSelf) {
    int t = AddTrigger(trigger);
    if (t < 0 || to < 0 || to >= static_cast<int>(states_.size())) return;
    transitions_.push_back({from, t, to, canTransitionToSelf});
}

int Animator::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int Animator::FindTrigger(std::string_view triggerName) const {
    for (size_t i = 0; i < triggers_.size(); ++i)
        if (triggers_[i] == triggerName) return static_cast<int>(i);
    return -1;
}

std::string_view Animator::currentStateName() const {
    return current_ >= 0 ? std::string_view(states_[static_cast<size_t>(current_)].name) : std::string_view();
}

void Animator::SetTrigger(std::string_view triggerName) {
    int t = FindTrigger(triggerName);
    if (t < 0) {
        if (std::find(warned_.begin(), warned_.end(), triggerName) == warned_.end()) {
            warned_.emplace_back(triggerName);
            Log::Warning(text::Cat("Animator of ", gameObject().name, " has no trigger named ", triggerName));
        }
        return;
    }
    set_ |= 1u << t;
    if (isActiveAndEnabled() && current_ >= 0) Evaluate();
}

void Animator::ResetTrigger(std::string_view triggerName) {
    int t = FindTrigger(triggerName);
    if (t >= 0) set_ &= ~(1u << t);
}

bool Animator::IsTriggerSet(std::string_view triggerName) const {
    int t = FindTrigger(triggerName);
    return t >= 0 && (set_ & (1u << t)) != 0;
}

bool Animator::Play(std::string_view stateName) {
    int s = FindState(stateName);
    if (s < 0) return false;
    Enter(s);
    return true;
}

void Animator::Enter(int state) {
    if (current_ >= 0) {
        const AnimatorState& old = states_[static_cast<size_t>(current_)];
        // Runs while current_ still names the old state, so a behaviour asking the animator sees
        // the state being left.
        for (const auto& b : old.behaviours) b->OnStateExit(*this, old);
    }
    current_ = state;
    ++enterCount_;
    const AnimatorState& now = states_[static_cast<size_t>(state)];
    for (const auto& b : now.behaviours) b->OnStateEnter(*this, now);
}

void Animator::Evaluate() {
    if (evaluating_) return;  // a behaviour that sets a trigger: the loop below sees it
    evaluating_ = true;
    // Each pass takes at most one transition; a few passes let chained triggers settle
    // without ever looping forever.
    for (int pass = 0; pass < 4 && set_ != 0; ++pass) {
        const Transition* taken = nullptr;
        // The first match in the order of adding wins, whether it starts from one state or from
        // any state.
        for (const Transition& t : transitions_) {
            if (!(set_ & (1u << t.trigger))) continue;
            if (t.from != kAnyState && t.from != current_) continue;
            taken = &t;
            break;
        }
        if (!taken) break;
        // Cleared before Enter, so a behaviour that sets the same trigger on entry has it kept for
        // a later pass.
        set_ &= ~(1u << taken->trigger);
        if (taken->to == current_ && !taken->toSelf) continue;
        Enter(taken->to);
    }
    evaluating_ = false;
}

void Animator::OnEnable() {
    if (states_.empty()) return;
    // On a second enable current_ still holds the last state, so its behaviours hear an exit
    // first, even when it is the default state.
    Enter(std::clamp(defaultState, 0, static_cast<int>(states_.size()) - 1));
    Evaluate();
}

void Animator::Update() {
    if (current_ < 0) return;
    if (set_ != 0) Evaluate();
    // Read after Evaluate, which may have changed current_.
    const AnimatorState& now = states_[static_cast<size_t>(current_)];
    if (!now.hasUpdates) return;
    for (const auto& b : now.behaviours) b->OnStateUpdate(*this, now);
}

}  // namespace reef
