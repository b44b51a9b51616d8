// Handles of running tweens and sequences. A handle is a small value (manager, slot,
// generation); it goes stale when its tween completes or is killed, and every call on
// a stale handle does nothing. Options are set by chaining, right after creation:
//
//   Tweens::Move(fish, {2, 0, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ... });
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(icon, 1.2f, 0.1f)).Append(Tweens::Scale(icon, 1.0f, 0.1f))
//    .AppendCallback([&] { Collect(); });
//
// A tween starts on the first tween update after its delay: that is when a tween
// without From() reads its start value. Tweens ease with OutQuad unless told
// otherwise; delayed calls and sequences run linearly.
#pragma once

#include <functional>

#include "platform/tween/TweenRecord.h"

namespace reef {

class TweenManager;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    // Alive: neither completed nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    // Stops it where it is (complete false) or jumps to its end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete (a forever-looping tween: the end of its
    // current loop).
    void Complete();
    void Pause();
    void Play();
    // Seconds of one loop (a sequence: its timeline), or of all loops (-1 forever).
    float Duration(bool includeLoops = false) const;
    float Elapsed() const;

    TweenId id() const { return id_; }
    TweenManager* manager() const { return manager_; }

protected:
    TweenRecord* Record() const;
    void DoSetEase(Ease ease);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(TweenTime time);
    void DoSetTarget(GameObject* target);
    void DoSetRelative(bool relative);
    void DoSetCallback(std::function<void()> TweenRecord::*slot, std::function<void()> callback);

    TweenManager* manager_ = nullptr;
    TweenId id_;
};

// The chained options shared by tweens and sequences.
template <typename Self>
class TweenOptions : public TweenRef {
public:
    using TweenRef::TweenRef;

    Self& SetEase(Ease ease) { DoSetEase(ease); return self(); }
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
    // loops: how many times it runs; -1 forever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
    Self& SetUpdate(TweenTime time) { DoSetUpdate(time); return self(); }
    Self& SetUpdate(bool ignoreTimeScale) { DoSetUpdate(ignoreTimeScale ? TweenTime::Real : TweenTime::Game); return self(); }
    // The object whose destruction kills the tween (object tweens have it already).
    Self& SetTarget(GameObject* target) { DoSetTarget(target); return self(); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { DoSetRelative(relative); return self(); }
    Self& OnStart(std::function<void()> f) { DoSetCallback(&TweenRecord::onStart, std::move(f)); return self(); }
    Self& OnUpdate(std::function<void()> f) { DoSetCallback(&TweenRecord::onUpdate, std::move(f)); return self(); }
    Self& OnStepComplete(std::function<void()> f) { DoSetCallback(&TweenRecord::onStepComplete, std::move(f)); return self(); }
    Self& OnComplete(std::function<void()> f) { DoSetCallback(&TweenRecord::onComplete, std::move(f)); return self(); }
    // Runs when it ends for any reason (after OnComplete when it completes).
    Self& OnKill(std::function<void()> f) { DoSetCallback(&TweenRecord::onKill, std::move(f)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions<Tween>::TweenOptions;

    // An explicit start value instead of the value read when the tween starts.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    Tween& SetRotateMode(RotateMode mode);

private:
    void SetFrom(const float* values, int count);
};

// A timeline of tweens and callbacks. Add everything before the sequence's first
// update; a nested tween is driven by the sequence and can't be killed alone.
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions<Sequence>::TweenOptions;

    // At the end of the timeline.
    Sequence& Append(const TweenRef& tween);
    // At the start of the last appended (or joined) tween.
    Sequence& Join(const TweenRef& tween);
    // At `atSeconds` from the start.
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    void Add(float start, const TweenRef& tween, bool moveAnchor);
};

}  // namespace reef
