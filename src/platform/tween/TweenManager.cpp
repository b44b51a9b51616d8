/*
 * Owns the tween records and drives them once per frame. OnUpdate advances the top-level tweens;
 * Advance handles delay, start and elapsed time, and Goto sets the value for a given time, with
 * sequences passing their own time down to their children. Ending a tween only marks its record,
 * and FlushReleases recycles marked records once no walk is in progress, so callbacks may kill or
 * create tweens at any point. Ids carry a generation that changes on release, which makes old
 * handles stale.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace reef {

namespace {
// Sequence items every record has room for from the start.
constexpr size_t kSequenceItemsReserved = 4;

// Keeps the callbacks' storage, drops what they hold.
void ClearCallbacks(TweenRecord& r) {
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
}
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    records_.reserve(256);
    free_.reserve(256);
    active_.reserve(256);
    toRelease_.reserve(64);
    engine_.AddSystem(this, -1);
}

TweenManager::~TweenManager() { engine_.RemoveSystem(this); }

// ---- records ------------------------------------------------------------------------

TweenId TweenManager::Create(TweenKind kind, float duration) {
    uint32_t index;
    if (free_.empty()) {
        index = static_cast<uint32_t>(records_.size());
        // Records are allocated one by one so their addresses hold when the vector grows: a
        // callback may create tweens while its caller still has a reference to a record.
        records_.push_back(std::make_unique<TweenRecord>());
        records_.back()->index = index;
        // Any record may come back as a sequence: room for a short one from the start,
        // so reusing records for sequences allocates nothing.
        records_.back()->items.reserve(kSequenceItemsReserved);
    } else {
        index = free_.back();
        free_.pop_back();
    }
    // Resets what the previous tween left behind. The access and callbacks were already cleared by
    // Release, and the generation must carry over because it tells old ids from new ones.
    TweenRecord& r = *records_[index];
    r.inUse = true;
    r.killed = false;
    r.playing = true;
    r.started = false;
    r.muted = false;
    r.relative = false;
    r.hasFrom = false;
    r.kind = kind;
    r.dims = 1;
    // One bit each for x, y and z; Apply leaves an axis alone when its bit is off.
    r.axisMask = 0x7;
    r.ease = Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.timeMode = TweenTime::Game;
    r.rotateMode = RotateMode::Fast;
    r.loops = 1;
    r.lastLoop = 0;
    r.duration = duration > 0 ? duration : 0;
    r.delay = 0;
    r.delayElapsed = 0;
    r.elapsed = 0;
    std::fill(std::begin(r.from), std::end(r.from), 0.0f);
    std::fill(std::begin(r.to), std::end(r.to), 0.0f);
    r.target = nullptr;
    r.parent = kNoTween;
    r.items.clear();
    r.lastAppendStart = 0;
    r.lastLocal = 0;
    TweenId id{index, r.generation};
    active_.push_back(id);
    return id;
}

// An id matches only while its slot is in use with the same generation. Killed records that await
// release are still found, so callers test killed themselves.
TweenRecord* TweenManager::Find(TweenId id) {
    if (id.generation == 0 || id.index >= records_.size()) return nullptr;
    TweenRecord* r = records_[id.index].get();
    return r->inUse && r->generation == id.generation ? r : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

void TweenManager::Release(uint32_t index) {
    TweenRecord& r = *records_[index];
    if (!r.inUse) return;
    // Children go with their sequence; they are not queued for release on their own.
    for (SequenceItem& item : r.items)
        if (item.child != kNoTween) Release(item.child);
    r.items.clear();
    r.access = std::monostate{};
    ClearCallbacks(r);
    // Must come before the target is cleared, or the count of targeted records would drift.
    if (r.target) --targeted_;
    r.target = nullptr;
    r.inUse = false;
    r.killed = false;
    // Makes every id handed out for this slot stale. On wrap-around 0 is skipped, because Find
    // rejects it.
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(index);
}

void TweenManager::MarkKilled(TweenRecord& r) {
    if (r.killed) return;
    // Only flags and queues the record, since callers further up the stack may still be using it.
    // The flag also keeps it from being queued twice.
    r.killed = true;
    toRelease_.push_back(r.index);
}

void TweenManager::FlushReleases() {
    // Only the outermost walk releases. A Kill made from a callback during OnUpdate returns here,
    // and its record is recycled when OnUpdate ends.
    if (iterating_ > 0) return;
    bool changed = !toRelease_.empty();
    for (uint32_t index : toRelease_) Release(index);
    toRelease_.clear();
    if (!changed && !activeDirty_) return;
    activeDirty_ = false;
    // Drops ids whose record is gone and those of tweens that have moved into a sequence, which
    // now drives them.
    std::erase_if(active_, [this](TweenId id) {
        TweenRecord* r = Find(id);
        return !r || r->parent != kNoTween;
    });
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (TweenId id : active_) {
        const TweenRecord* r = Find(id);
        if (r && !r->killed && r->parent == kNoTween) ++n;
    }
    return n;
}

float TweenManager::FullDuration(const TweenRecord& r) const {
    return r.loops < 0 ? -1.0f : r.duration * static_cast<float>(r.loops);
}

// The room a child takes on its sequence's timeline. A delay of 0.2 and 3 loops of 0.5 seconds
// give 1.7; a forever-looping child counts as one loop, because a timeline needs a finite length.
float TweenManager::Span(const TweenRecord& r) const {
    return r.delay + r.duration * static_cast<float>(std::max(r.loops, 1));
}

// ---- the frame ----------------------------------------------------------------------

void TweenManager::OnUpdate() {
    const Clock& c = engine_.clock();
    ++iterating_;
    const size_t n = active_.size();  // tweens made during this update start on the next
    for (size_t i = 0; i < n; ++i) {
        TweenRecord* r = Find(active_[i]);
        // Skipping a paused tween also holds its delay. Children are skipped because their
        // sequence moves them.
        if (!r || r->killed || r->parent != kNoTween || !r->playing) continue;
        Advance(*r, r->timeMode == TweenTime::Real ? c.unscaledDeltaTime : c.deltaTime);
    }
    --iterating_;
    FlushReleases();
}

void TweenManager::Advance(TweenRecord& r, float dt) {
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        // The time left over after the delay goes to the tween. With a delay of 0.5, 0.48 waited
        // and a step of 0.03, it starts 0.01 in.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!r.started) {
        Startup(r);
        // OnStart may have killed the tween; the same test follows the other calls that can run
        // callbacks.
        if (r.killed) return;
    }
    const float full = FullDuration(r);
    r.elapsed += dt;
    // A duration of 0 makes full 0, so such a tween is done on its first update. A full of -1
    // never is.
    const bool done = full >= 0 && r.elapsed >= full;
    if (done) r.elapsed = full;
    Goto(r, static_cast<float>(r.elapsed));
    if (r.killed) return;
    if (r.onUpdate) r.onUpdate();
    if (done && !r.killed) Finish(r, true);
}

void TweenManager::Startup(TweenRecord& r) {
    // Startup must run once per tween: a second run would add the start value to a relative end
    // value again. Rewind therefore leaves this flag set.
    r.started = true;
    if (r.kind != TweenKind::Sequence && r.kind != TweenKind::Callback) {
        if (!r.hasFrom) ReadCurrent(r, r.from);
        if (r.relative) {
            // From here on, the end value is absolute.
            for (int i = 0; i < r.dims; ++i) r.to[i] += r.from[i];
        } else if (r.kind == TweenKind::Rotation && r.rotateMode == RotateMode::Fast) {
            // Takes the end angle relative to the start. If DeltaAngle(350, 10) gives 20, the end
            // becomes 370 and the turn passes through 360 instead of going back through 180.
            for (int i = 0; i < r.dims; ++i) r.to[i] = r.from[i] + Mathf::DeltaAngle(r.from[i], r.to[i]);
        }
    }
    if (r.onStart) r.onStart();
}

void TweenManager::Goto(TweenRecord& r, float time) {
    if (r.kind == TweenKind::Sequence) GotoSequence(r, time);
    else GotoLeaf(r, time);
}

void TweenManager::GotoLeaf(TweenRecord& r, float time) {
    if (r.kind == TweenKind::Callback) return;
    const float d = r.duration;
    const float full = FullDuration(r);
    int loop;
    float progress;
    // The end is a case of its own because the division would step into a loop that does not
    // exist. With 3 loops of 0.5 seconds, time 1.5 must be loop 2 at progress 1, not loop 3 at 0.
    // It also keeps a zero duration out of the division.
    if (d <= 0 || (full >= 0 && time >= full)) {
        loop = std::max(r.loops - 1, 0);
        progress = 1;
    } else {
        loop = static_cast<int>(time / d);
        progress = (time - static_cast<float>(loop) * d) / d;
    }
    // Odd loops run backward, so a yoyo tween with an even loop count ends at its start value.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) progress = 1 - progress;
    if (loop != r.lastLoop) {
        bool forward = loop > r.lastLoop;
        r.lastLoop = loop;
        // Fires once per update, even when a long frame crosses several loops. The last loop of a
        // top-level tween is reported by Finish.
        if (forward && r.onStepComplete) r.onStepComplete();
        if (r.killed) return;
    }
    // An incremental loop shifts the value by whole ranges: from 0 to 2, loop 3 at eased progress
    // 0.5 gives 7.
    Apply(r, EaseEvaluate(r.ease, progress), r.loopType == LoopType::Incremental ? loop : 0);
}

void TweenManager::GotoSequence(TweenRecord& r, float time) {
    const float d = r.duration;
    const float full = FullDuration(r);
    int loop;
    float local;
    if (d <= 0 || (full >= 0 && time >= full)) {
        loop = std::max(r.loops - 1, 0);
        local = d;
    } else {
        loop = static_cast<int>(time / d);
        local = time - static_cast<float>(loop) * d;
    }
    const bool yoyo = r.loopType == LoopType::Yoyo;
    if (loop != r.lastLoop) {
        // Finish the loop in progress in its own direction, then turn or rewind.
        bool wasBackward = yoyo && (r.lastLoop & 1);
        float edge = wasBackward ? 0.0f : d;
        // Plays the rest of the old loop so that items near its edge are not lost. In a 1 second
        // sequence going from 0.9 to 1.1, this renders 0.9 to 1, and the call below renders 0 to
        // 0.1.
        RenderSequence(r, r.lastLocal, edge);
        if (r.killed) return;
        r.lastLocal = edge;
        for (SequenceItem& item : r.items) item.fired = false;
        // Incremental loops rewind like restarting ones; a sequence has no value of its own to
        // shift.
        if (!yoyo) {
            Rewind(r);
            r.lastLocal = 0;
        }
        r.lastLoop = loop;
        if (r.onStepComplete) r.onStepComplete();
        if (r.killed) return;
    }
    // Mirrors the position in odd yoyo loops: 0.5 into a 2 second loop is 1.5 on the timeline.
    float target = yoyo && (loop & 1) ? d - local : local;
    RenderSequence(r, r.lastLocal, target);
    r.lastLocal = target;
}

void TweenManager::Rewind(TweenRecord& r) {
    // Runs from last to first so that, where several children drive the same value, the earliest
    // one writes its start value last.
    for (size_t i = r.items.size(); i-- > 0;) {
        SequenceItem& item = r.items[i];
        item.fired = false;
        if (item.child == kNoTween) continue;
        TweenRecord& c = *records_[item.child];
        // A child that has not started has not read its start value, so there is nothing to
        // restore.
        if (!c.started) continue;
        c.lastLoop = 0;
        if (c.kind == TweenKind::Sequence) {
            Rewind(c);
            c.lastLocal = 0;
        } else {
            GotoLeaf(c, 0);
        }
    }
}

// Moves the timeline from a to b. Forward, items run in the order they were added, not by start
// time, so of two children writing the same value the later added wins. Backward, the order is
// reversed to undo them.
void TweenManager::RenderSequence(TweenRecord& r, float a, float b) {
    if (b >= a) {
        for (size_t i = 0; i < r.items.size(); ++i) {
            SequenceItem& item = r.items[i];
            if (item.start > b) continue;
            if (item.child == kNoTween) {
                if (!item.fired) {
                    item.fired = true;
                    if (item.callback) item.callback();
                    if (r.killed) return;
                }
                continue;
            }
            TweenRecord& c = *records_[item.child];
            const float span = Span(c);
            if (item.fired && item.start + span < a) continue;  // done in an earlier frame
            // Clamped so that a child passed in one long step still lands exactly on its end.
            const float local = std::min(b - item.start, span);
            if (local < c.delay) continue;
            // Started only once the timeline reaches it, so its start value includes what earlier
            // items have done.
            if (!c.started) Startup(c);
            Goto(c, local - c.delay);
            if (c.onUpdate) c.onUpdate();
            // Fires once per forward pass; fired is cleared when the sequence changes loops.
            if (!item.fired && local >= span) {
                item.fired = true;
                if (c.onComplete) c.onComplete();
            }
            if (r.killed) return;
        }
    } else {
        for (size_t i = r.items.size(); i-- > 0;) {
            SequenceItem& item = r.items[i];
            // Callbacks are skipped on the way back, so in a yoyo sequence they run on forward
            // loops only.
            if (item.child == kNoTween || item.start > a) continue;
            TweenRecord& c = *records_[item.child];
            if (!c.started) continue;
            // Children starting after b are held at their start, and those ending before b at
            // their end.
            const float local = Mathf::Clamp(b - item.start, 0.0f, Span(c));
            Goto(c, std::max(local - c.delay, 0.0f));
            if (c.onUpdate) c.onUpdate();
            if (r.killed) return;
        }
    }
}

// ---- values -------------------------------------------------------------------------

void TweenManager::ReadCurrent(TweenRecord& r, float* out) {
    auto put = [out](std::initializer_list<float> v) { std::copy(v.begin(), v.end(), out); };
    switch (r.kind) {
        case TweenKind::Float:
            if (auto& a = std::get<TweenAccess<float>>(r.access); a.get) put({a.get()});
            break;
        case TweenKind::Vector2:
            if (auto& a = std::get<TweenAccess<Vector2>>(r.access); a.get) { Vector2 v = a.get(); put({v.x, v.y}); }
            break;
        case TweenKind::Vector3:
            if (auto& a = std::get<TweenAccess<Vector3>>(r.access); a.get) { Vector3 v = a.get(); put({v.x, v.y, v.z}); }
            break;
        case TweenKind::Color:
            if (auto& a = std::get<TweenAccess<Color>>(r.access); a.get) { Color v = a.get(); put({v.r, v.g, v.b, v.a}); }
            break;
        case TweenKind::Position:
            if (r.target) { Vector3 v = r.target->position(); put({v.x, v.y, v.z}); }
            break;
        case TweenKind::LocalPosition:
            if (r.target) { Vector3 v = r.target->localPosition; put({v.x, v.y, v.z}); }
            break;
        case TweenKind::Scale:
            if (r.target) { Vector3 v = r.target->localScale; put({v.x, v.y, v.z}); }
            break;
        case TweenKind::Rotation:
            if (r.target) { Vector3 v = r.target->localEulerAngles; put({v.x, v.y, v.z}); }
            break;
        case TweenKind::Callback:
        case TweenKind::Sequence: break;
    }
}

void TweenManager::Apply(TweenRecord& r, float eased, int loopOffset) {
    // Muted when the target object was destroyed while the tween was part of a sequence.
    if (r.muted) return;
    float v[4];
    // May go below 0 or above 1, through back and elastic eases or incremental loops, and then
    // extrapolates.
    const float k = eased + static_cast<float>(loopOffset);
    for (int i = 0; i < r.dims; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * k;
    // Axes outside the mask keep their current value, so tweens on different axes of one object
    // can run side by side.
    auto masked = [&r, &v](Vector3 cur) {
        if (r.axisMask & 1) cur.x = v[0];
        if (r.axisMask & 2) cur.y = v[1];
        if (r.axisMask & 4) cur.z = v[2];
        return cur;
    };
    switch (r.kind) {
        case TweenKind::Float:
            if (auto& a = std::get<TweenAccess<float>>(r.access); a.set) a.set(v[0]);
            break;
        case TweenKind::Vector2:
            if (auto& a = std::get<TweenAccess<Vector2>>(r.access); a.set) a.set({v[0], v[1]});
            break;
        case TweenKind::Vector3:
            if (auto& a = std::get<TweenAccess<Vector3>>(r.access); a.set) a.set({v[0], v[1], v[2]});
            break;
        case TweenKind::Color:
            if (auto& a = std::get<TweenAccess<Color>>(r.access); a.set) a.set({v[0], v[1], v[2], v[3]});
            break;
        case TweenKind::Position:
            if (r.target) r.target->SetPosition(r.axisMask == 0x7 ? Vector3{v[0], v[1], v[2]} : masked(r.target->position()));
            break;
        case TweenKind::LocalPosition:
            if (r.target) r.target->localPosition = masked(r.target->localPosition);
            break;
        case TweenKind::Scale:
            if (r.target) r.target->localScale = {v[0], v[1], v[2]};
            break;
        case TweenKind::Rotation:
            if (r.target) r.target->localEulerAngles = {v[0], v[1], v[2]};
            break;
        case TweenKind::Callback:
        case TweenKind::Sequence: break;
    }
}

// ---- ending -------------------------------------------------------------------------

void TweenManager::Finish(TweenRecord& r, bool complete) {
    if (r.killed || !r.inUse) return;
    if (complete) {
        if (!r.started) {
            // Skips what is left of the delay, then starts the tween so it has a start value and
            // OnStart fires before OnComplete.
            r.delayElapsed = r.delay;
            Startup(r);
            if (r.killed) return;
        }
        float full = FullDuration(r);
        if (full < 0) {  // forever: the end of the loop in progress
            float d = std::max(r.duration, 1e-6f);
            // With loops of 0.5 seconds and 1.2 elapsed, this gives 1.5. Setting loops to 3 lets
            // Goto treat that as the end of loop 2 and not the start of loop 3.
            full = (std::floor(static_cast<float>(r.elapsed) / d) + 1) * d;
            r.loops = static_cast<int>(std::lround(full / d));
        }
        // When Advance has already reached the end, the value is not applied a second time.
        if (r.elapsed < full) {
            r.elapsed = full;
            Goto(r, full);
            if (r.killed) return;
            if (r.onUpdate) r.onUpdate();
            if (r.killed) return;
        }
        // Marked before the callbacks, so killing the tween from its own OnComplete does nothing
        // and no callback repeats.
        MarkKilled(r);
        if (r.onStepComplete) r.onStepComplete();
        if (r.onComplete) r.onComplete();
    } else {
        MarkKilled(r);
    }
    if (r.onKill) r.onKill();
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* r = Find(id);
    if (!r || r->killed) return;
    if (r->parent != kNoTween) {
        Log::Warning("A tween inside a sequence ends with its sequence; kill the sequence instead");
        return;
    }
    // Holds back releases: a callback in Finish may kill another tween, and that inner flush must
    // not recycle this record while it is in use.
    ++iterating_;
    Finish(*r, complete);
    --iterating_;
    FlushReleases();
}

void TweenManager::Complete(TweenId id) { Kill(id, true); }

int TweenManager::KillTweensOf(const GameObject* target, bool complete) {
    if (!target || targeted_ == 0) return 0;
    int count = 0;
    ++iterating_;
    // Uses an index because callbacks may create tweens and grow the vector, which would
    // invalidate iterators. Children are passed over, since they end with their sequence.
    for (size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = *records_[i];
        if (!r.inUse || r.killed || r.parent != kNoTween || r.target != target) continue;
        Finish(r, complete);
        ++count;
    }
    --iterating_;
    FlushReleases();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ++iterating_;
    // Walks the records rather than the active list; paused and delayed tweens are ended too.
    for (size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = *records_[i];
        if (!r.inUse || r.killed || r.parent != kNoTween) continue;
        Finish(r, complete);
        ++count;
    }
    --iterating_;
    FlushReleases();
    return count;
}

bool TweenManager::IsTweening(const GameObject* target) const {
    if (!target || targeted_ == 0) return false;
    // Unlike KillTweensOf, this also counts tweens inside sequences.
    for (const auto& r : records_)
        if (r->inUse && !r->killed && r->target == target) return true;
    return false;
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
    if (targeted_ == 0) return;
    ++iterating_;
    for (size_t i = 0; i < records_.size(); ++i) {
        TweenRecord& r = *records_[i];
        if (!r.inUse || r.killed || r.target != &object) continue;
        // Silently: the callbacks may refer to the object that is going away.
        r.target = nullptr;
        // Counted down here because Release, finding no target, will not do it.
        --targeted_;
        r.muted = true;
        // A child is not killed, only muted: its sequence keeps its length and plays on. A
        // top-level tween is marked directly, bypassing Finish and its callbacks.
        if (r.parent == kNoTween) MarkKilled(r);
    }
    --iterating_;
    FlushReleases();
}

// ---- sequences ----------------------------------------------------------------------

bool TweenManager::AddToSequence(TweenId sequence, TweenId child, float start, bool moveAnchor) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->killed) {
        Log::Warning("Tweens can only be added to a running sequence");
        return false;
    }
    TweenRecord* c = Find(child);
    if (!c || c->killed) {
        Log::Warning("A sequence was given a tween that is no longer running");
        return false;
    }
    if (s->started || c->started) {
        Log::Warning("A sequence can only be built before it or the added tween has started");
        return false;
    }
    bool loopsBack = c == s || c->parent != kNoTween;
    // Climbs from the sequence to its outermost parent and refuses the child if it is met on the
    // way. If A holds B, adding A to B stops here; otherwise the walks through parents and
    // children would never end.
    for (TweenRecord* p = s; !loopsBack && p->parent != kNoTween; p = records_[p->parent].get())
        loopsBack = p->parent == c->index;
    if (loopsBack) {
        Log::Warning("A tween can be nested in one sequence only, and never in itself");
        return false;
    }
    c->parent = s->index;
    s->items.push_back(SequenceItem{start, c->index, nullptr, false});
    if (moveAnchor) s->lastAppendStart = start;
    // Extends the timeline only when the child reaches past its end: length 1.0 with a 0.8 second
    // child at 0.5 becomes 1.3.
    s->duration = std::max(s->duration, start + Span(*c));
    // The child's id is still in the active list; this makes the next flush remove it even if
    // nothing was killed.
    activeDirty_ = true;
    GrowParents(*s);
    return true;
}

// Carries a longer length up through the enclosing sequences. Items already placed there keep
// their start times, so later ones may now overlap the grown child.
void TweenManager::GrowParents(TweenRecord& sequence) {
    for (TweenRecord* p = &sequence; p->parent != kNoTween;) {
        TweenRecord* up = records_[p->parent].get();
        for (const SequenceItem& item : up->items)
            if (item.child == p->index) up->duration = std::max(up->duration, item.start + Span(*p));
        p = up;
    }
}

void TweenManager::AddSequenceCallback(TweenId sequence, float start, std::function<void()> callback) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->started) {
        Log::Warning("Callbacks can only be added to a sequence that has not started");
        return;
    }
    s->items.push_back(SequenceItem{std::max(start, 0.0f), kNoTween, std::move(callback), false});
    // A callback past the end lengthens the timeline, so the sequence lasts long enough to reach
    // it.
    s->duration = std::max(s->duration, start);
    GrowParents(*s);
}

void TweenManager::AddSequenceInterval(TweenId sequence, float seconds) {
    TweenRecord* s = Find(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->started) {
        Log::Warning("Intervals can only be added to a sequence that has not started");
        return;
    }
    // The gap becomes the anchor. With a length of 1 and a 0.5 second interval, a following Join
    // starts at 1 and a following Append at 1.5.
    s->lastAppendStart = s->duration;
    s->duration += std::max(seconds, 0.0f);
    GrowParents(*s);
}

}  // namespace reef

namespace reef {

// Keeps targeted_ equal to the number of records with a target. While it is 0, the searches by
// object return at once, so a target must not be set around this method.
void TweenManager::SetTarget(TweenRecord& r, GameObject* target) {
    if (r.target == target) return;
    if (r.target) --targeted_;
    if (target) ++targeted_;
    r.target = target;
}

}  // namespace reef
