/*
 * Implements the handles through which callers steer tweens. Option setters look the record up
 * again on each call and write straight into it, while ending a tween, changing its target and
 * building a sequence go through the manager, which keeps its own lists and counts in step. A
 * stale handle finds no record, so chained calls fall through and still return the handle.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace reef {

TweenRecord* TweenRef::Record() const {
    if (!manager_) return nullptr;
    TweenRecord* r = manager_->Find(id_);
    // A killed record stays allocated until the manager flushes it, so it is treated as gone here
    // already.
    return r && !r->killed ? r : nullptr;
}

bool TweenRef::IsActive() const { return Record() != nullptr; }

bool TweenRef::IsPlaying() const {
    TweenRecord* r = Record();
    return r && r->playing;
}

void TweenRef::Kill(bool complete) {
    if (manager_) manager_->Kill(id_, complete);
}

void TweenRef::Complete() {
    if (manager_) manager_->Complete(id_);
}

void TweenRef::Pause() {
    if (TweenRecord* r = Record()) r->playing = false;
}

void TweenRef::Play() {
    if (TweenRecord* r = Record()) r->playing = true;
}

float TweenRef::Duration(bool includeLoops) const {
    TweenRecord* r = Record();
    if (!r) return 0;
    if (!includeLoops) return r->duration;
    // The delay is not included: 0.5 seconds with 3 loops gives 1.5.
    return r->loops < 0 ? -1.0f : r->duration * static_cast<float>(r->loops);
}

float TweenRef::Elapsed() const {
    TweenRecord* r = Record();
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

void TweenRef::DoSetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
}

void TweenRef::DoSetDelay(float seconds) {
    // Set delay and loops before adding the tween to a sequence, which measures its length at that
    // moment.
    if (TweenRecord* r = Record()) r->delay = seconds > 0 ? seconds : 0;
}

void TweenRef::DoSetLoops(int loops, LoopType type) {
    TweenRecord* r = Record();
    if (!r) return;
    // Keeps loops at -1 or at least 1, so the manager can read any negative count as forever.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
}

void TweenRef::DoSetUpdate(TweenTime time) {
    if (TweenRecord* r = Record()) r->timeMode = time;
}

void TweenRef::DoSetTarget(GameObject* target) {
    // Goes through the manager because it counts the records that have a target.
    if (TweenRecord* r = Record()) manager_->SetTarget(*r, target);
}

void TweenRef::DoSetRelative(bool relative) {
    if (TweenRecord* r = Record()) r->relative = relative;
}

void TweenRef::DoSetCallback(std::function<void()> TweenRecord::*slot, std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->*slot = std::move(callback);
}

// ---- Tween --------------------------------------------------------------------------

void Tween::SetFrom(const float* values, int count) {
    TweenRecord* r = Record();
    if (!r || r->kind == TweenKind::Callback || r->kind == TweenKind::Sequence) return;
    // Once started, the start value has already been used to resolve a relative or rotating end
    // value.
    if (r->started) {
        Log::Warning("A tween's start value can only be set before it starts");
        return;
    }
    // Components that were not given become 0, so no old values remain.
    for (int i = 0; i < 4; ++i) r->from[i] = i < count ? values[i] : 0.0f;
    r->hasFrom = true;
}

Tween& Tween::From(float value) { SetFrom(&value, 1); return *this; }
Tween& Tween::From(Vector2 value) { float v[2] = {value.x, value.y}; SetFrom(v, 2); return *this; }
Tween& Tween::From(Vector3 value) { float v[3] = {value.x, value.y, value.z}; SetFrom(v, 3); return *this; }
Tween& Tween::From(Color value) { float v[4] = {value.r, value.g, value.b, value.a}; SetFrom(v, 4); return *this; }

Tween& Tween::SetRotateMode(RotateMode mode) {
    if (TweenRecord* r = Record()) r->rotateMode = mode;
    return *this;
}

// ---- Sequence -----------------------------------------------------------------------

void Sequence::Add(float start, const TweenRef& tween, bool moveAnchor) {
    // Ids are indices into one manager's records and would name an unrelated tween in another.
    if (!manager_ || tween.manager() != manager_) {
        Log::Warning("A sequence can only hold tweens of its own engine");
        return;
    }
    manager_->AddToSequence(id_, tween.id(), start, moveAnchor);
}

Sequence& Sequence::Append(const TweenRef& tween) {
    // The current length is the new tween's start. After appending 0.5 and 0.3 second tweens to an
    // empty sequence, the starts are 0 and 0.5, and the length is 0.8.
    if (TweenRecord* r = Record()) Add(r->duration, tween, true);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    // The anchor stays put, so several joins in a row share one start.
    if (TweenRecord* r = Record()) Add(r->lastAppendStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    Add(atSeconds > 0 ? atSeconds : 0, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (manager_) manager_->AddSequenceInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Placed at the current end, so it adds no length and leaves the anchor for Join alone.
    if (TweenRecord* r = Record()) manager_->AddSequenceCallback(id_, r->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (manager_) manager_->AddSequenceCallback(id_, atSeconds, std::move(callback));
    return *this;
}

}  // namespace reef
