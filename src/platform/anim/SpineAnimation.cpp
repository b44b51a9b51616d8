/*
 * Starts a looping skeletal animation whenever the animator enters the state, on a rig that is
 * looked up once and then reused.
 */
#include "platform/anim/SpineAnimation.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

namespace reef {

void SpineAnimation::OnStateEnter(Animator& animator, const AnimatorState& state) {
    GameObject& self = animator.gameObject();
    // A remembered rig is kept only while it sits on this object or below it; otherwise the search
    // runs again.
    if (!skeleton_ || (&skeleton_->gameObject() != &self && !skeleton_->gameObject().IsChildOf(&self)))
        skeleton_ = self.GetComponentInChildren<SkeletonAnimation>(true);
    if (!skeleton_ || !skeleton_->valid()) {
        Log::Warning(text::Cat("No skeletal animation under ", self.name, " for state ", state.name));
        return;
    }
    TrackEntry* entry = skeleton_->state().SetAnimation(track, animationName, true);
    if (!entry) return;
    entry->timeScale = speed;
    if (mixDuration >= 0) {
        entry->mixDuration = mixDuration;
        // A zero mix also drops the outgoing entry, so nothing is left to fade from.
        if (mixDuration == 0) entry->mixFrom = nullptr;
    }
}

}  // namespace reef
