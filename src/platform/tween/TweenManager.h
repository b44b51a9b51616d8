// Runs every tween of one engine, after the components' updates and the routines.
// Records are pooled and reused, so running tweens allocate nothing per frame. The
// tweens of an object die with it: the engine reports destroyed objects here.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRecord.h"

namespace reef {

class TweenManager : public EngineSystem, public EngineExtension {
public:
    // The tween runner of `engine`, made (and added as its first system) on first use.
    static TweenManager& Of(Engine& engine) { return engine.Extension<TweenManager>(); }

    explicit TweenManager(Engine& engine);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A fresh record, playing, registered to run from the next tween update.
    TweenId Create(TweenKind kind, float duration);
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    // Target bookkeeping for Tween handles (a tween with a target dies with it).
    void SetTarget(TweenRecord& r, GameObject* target);

    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    // Kills the tweens (not nested ones) whose target is `target`; returns how many.
    int KillTweensOf(const GameObject* target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const GameObject* target) const;
    // Nests `child` in `sequence` at `start`; false (and a log line) when it can't.
    bool AddToSequence(TweenId sequence, TweenId child, float start, bool moveAnchor);
    void AddSequenceCallback(TweenId sequence, float start, std::function<void()> callback);
    void AddSequenceInterval(TweenId sequence, float seconds);

    size_t activeCount() const;   // running top-level tweens and sequences
    size_t pooledCount() const { return records_.size(); }

    // EngineSystem.
    void OnUpdate() override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    void Advance(TweenRecord& r, float dt);
    void Startup(TweenRecord& r);
    void Goto(TweenRecord& r, float time);
    void GotoLeaf(TweenRecord& r, float time);
    void GotoSequence(TweenRecord& r, float time);
    void RenderSequence(TweenRecord& r, float fromLocal, float toLocal);
    void Rewind(TweenRecord& r);
    void Apply(TweenRecord& r, float eased, int loop);
    void ReadCurrent(TweenRecord& r, float* out);
    void Finish(TweenRecord& r, bool complete);
    void MarkKilled(TweenRecord& r);
    void Release(uint32_t index);
    void FlushReleases();
    void GrowParents(TweenRecord& sequence);  // after a nested sequence's timeline grew
    float Span(const TweenRecord& r) const;       // delay + all loops, as nested in a sequence
    float FullDuration(const TweenRecord& r) const;  // all loops, -1 forever

    Engine& engine_;
    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<uint32_t> free_;
    std::vector<TweenId> active_;
    std::vector<uint32_t> toRelease_;
    int iterating_ = 0;
    bool activeDirty_ = false;
    int targeted_ = 0;  // records with a target, so destroys skip the scan when none
};

}  // namespace reef
