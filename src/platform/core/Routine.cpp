/*
 * Runs coroutines as cooperative tasks. Start runs a routine up to its first wait; SetWait records
 * on the task what it waits for, and the two phase functions resume it once that is due. A routine
 * awaiting another shares its task with it, so one task stands for the whole chain and only the
 * innermost routine is resumed. Finished tasks leave the list only while nothing is iterating over
 * it. Nothing here locks, so a scheduler must be driven by one thread at a time.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace reef {

namespace {
// Free lists of routine frames by size, in steps of 64 bytes up to 4 KB; a frame is
// kept for reuse when its routine ends, its first bytes linking it into the list.
// Larger frames go to the heap each time.
thread_local bool t_poolGone = false;  // trivial, so it outlives the pool on its thread

// One pool exists per thread, so the lists need no lock. Blocks come from the global operator new,
// so they may be released by it or kept by another thread's pool.
class RoutineFramePool {
public:
    static constexpr std::size_t kStep = 64, kClasses = 64;
    ~RoutineFramePool() {
        t_poolGone = true;
        for (Block*& head : free_)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (Block* b = free_[c]) {
            free_[c] = b->next;
            return b;
        }
        // Allocates the full size of the class, not the size asked for, so that the block can
        // later serve any frame of that class.
        return ::operator new((c + 1) * kStep);
    }
    // The size must be the one passed to Take, because it alone picks the list.
    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        Block* b = static_cast<Block*>(frame);
        b->next = free_[c];
        free_[c] = b;
    }

private:
    struct Block {
        Block* next;
    };
    // Sizes 1 to 64 map to class 0, 65 to 128 to class 1, and 4096 to 63; 4097 gives 64, which is
    // past the lists. Zero is tested apart because size - 1 would wrap.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
    Block* free_[kClasses] = {};
};

RoutineFramePool& FramePool() {
    thread_local RoutineFramePool pool;
    return pool;
}
}  // namespace

// Routines that outlive their thread's pool (ended by static destructors at exit) use the
// heap directly.
void* Routine::promise_type::operator new(std::size_t size) {
    return t_poolGone ? ::operator new(size) : FramePool().Take(size);
}
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (t_poolGone) ::operator delete(frame);
    else FramePool().Give(frame, size);
}

// State of one started routine and the children it awaits. The object is recycled, so handles
// refer to it by id and not by address.
struct RoutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;           // the innermost routine of the chain, the one waiting
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    int64_t frame = 0;              // frame in which the wait began
    int64_t lastEndOfFrame = -1;    // frame whose end-of-frame phase last resumed it
    std::function<bool()> predicate;
    // Set while a step is on the call stack; the frame must not be destroyed then, so a stop is
    // only noted in stopRequested.
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

// The storage owns the task objects and keeps their addresses stable, while tasks lists them in
// start order and freeList holds those ready for reuse.
struct RoutineScheduler::Impl {
    std::vector<RoutineTask*> tasks;
    std::vector<std::unique_ptr<RoutineTask>> storage;
    std::vector<RoutineTask*> freeList;
    uint64_t nextId = 1;
    // A depth and not a flag, because a routine's step may start or stop others and so nest these
    // loops.
    int iterating = 0;
    bool needsCompact = false;

    RoutineTask* Acquire() {
        if (freeList.empty()) {
            storage.push_back(std::make_unique<RoutineTask>());
            freeList.push_back(storage.back().get());
        }
        RoutineTask* t = freeList.back();
        freeList.pop_back();
        *t = RoutineTask{};
        // Ids keep rising, so an old handle does not match a later routine in the same object.
        t->id = nextId++;
        return t;
    }

    void Finish(RoutineTask* t) {
        if (t->done) return;
        // Marked done and detached before the frame is destroyed: destructors in the frame may
        // call back into the scheduler, which then skips this task.
        t->done = true;
        Routine::Handle root = t->root;
        t->root = {};
        t->leaf = {};
        t->predicate = nullptr;
        if (t->owner && t->owner->routineCount_ > 0) --t->owner->routineCount_;
        // Destroying the root frame destroys every child routine it is awaiting.
        if (root) root.destroy();
        needsCompact = true;
        if (iterating == 0) Compact();
    }

    // Moves live tasks forward in their order. Callers walking the list by index rely on this not
    // happening until iterating is back to 0.
    void Compact() {
        if (!needsCompact) return;
        size_t w = 0;
        for (RoutineTask* t : tasks) {
            if (t->done) freeList.push_back(t);
            else tasks[w++] = t;
        }
        tasks.resize(w);
        needsCompact = false;
    }

    void Resume(RoutineTask* t) {
        Routine::Handle h = t->leaf;
        // The old wait is cleared before resuming, since the step may record a new one that must
        // survive.
        t->wait = RoutineWait::None;
        t->predicate = nullptr;
        t->running = true;
        ++iterating;
        h.resume();
        --iterating;
        t->running = false;
        // Ending a task is put off until here, when its frame is no longer executing.
        if (t->stopRequested || !t->root || t->root.done()) Finish(t);
    }

    RoutineTask* FindLive(uint64_t id) const {
        for (RoutineTask* t : tasks)
            if (t->id == id && !t->done) return t;
        return nullptr;
    }
};

RoutineScheduler::RoutineScheduler() : impl_(new Impl) {}
RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    delete impl_;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Warning("Coroutine couldn't be started because the owner is not active and enabled");
        return {};
    }
    Routine::Handle h = routine.Release();
    RoutineTask* t = impl_->Acquire();
    t->owner = owner;
    t->root = h;
    t->leaf = h;
    // Must be set before the first step, as SetWait finds the task through the promise.
    h.promise().task = t;
    if (owner) ++owner->routineCount_;
    impl_->tasks.push_back(t);
    // Copied before the first step runs, because that step may end the routine. One that finishes
    // at once yields an empty handle.
    uint64_t id = t->id;
    impl_->Resume(t);
    return t->done ? RoutineHandle{} : RoutineHandle{id};
}

// An empty handle or an ended routine is ignored. A routine stopping itself runs on to its next
// suspension and is then finished by Resume.
void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    if (RoutineTask* t = impl_->FindLive(handle.id)) {
        if (t->running) t->stopRequested = true;
        else impl_->Finish(t);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // Holds off compaction, so that finishing a task does not shift the ones the index has yet to
    // reach.
    ++impl_->iterating;
    for (size_t i = 0; i < impl_->tasks.size(); ++i) {
        RoutineTask* t = impl_->tasks[i];
        if (t->done || t->owner != owner) continue;
        if (t->running) {
            // The owner may be freed before this routine's step returns: let go of it now.
            t->stopRequested = true;
            if (owner->routineCount_ > 0) --const_cast<Component*>(owner)->routineCount_;
            // With the owner cleared, Finish will not lower its count a second time.
            t->owner = nullptr;
        } else {
            impl_->Finish(t);
        }
    }
    --impl_->iterating;
    if (impl_->iterating == 0) impl_->Compact();
}

// A routine counts as running while it waits, and also after a stop request until its current step
// returns.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return impl_->FindLive(handle.id) != nullptr; }

size_t RoutineScheduler::runningCount() const {
    size_t n = 0;
    for (RoutineTask* t : impl_->tasks) n += t->done ? 0 : 1;
    return n;
}

void RoutineScheduler::ResumeFramePhase(int64_t frame, double gameTime, double realTime) {
    Impl& m = *impl_;
    ++m.iterating;
    const size_t n = m.tasks.size();  // routines started during this phase wait for the next
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = m.tasks[i];
        // A wait begun in this frame is not tested until a later one: a routine that yields in
        // frame 10 resumes in frame 11 at the earliest.
        if (t->done || t->running || t->frame >= frame) continue;
        bool ready = false;
        switch (t->wait) {
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::GameSeconds: ready = gameTime >= t->until; break;
            case RoutineWait::RealSeconds: ready = realTime >= t->until; break;
            // A missing predicate counts as satisfied.
            case RoutineWait::Until: ready = !t->predicate || t->predicate(); break;
            case RoutineWait::EndOfFrame:
            case RoutineWait::None: break;
        }
        // Checked again because the predicate itself may have stopped the routine.
        if (ready && !t->done) m.Resume(t);
    }
    --m.iterating;
    if (m.iterating == 0) m.Compact();
}

void RoutineScheduler::ResumeEndOfFramePhase(int64_t frame) {
    Impl& m = *impl_;
    ++m.iterating;
    const size_t n = m.tasks.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineTask* t = m.tasks[i];
        // There is no test of the frame the wait began in, so a wait begun earlier in this frame
        // ends in this same frame. The lastEndOfFrame test prevents a second resume if the routine
        // waits for the end of frame again.
        if (t->done || t->running || t->wait != RoutineWait::EndOfFrame || t->lastEndOfFrame == frame) continue;
        t->lastEndOfFrame = frame;
        m.Resume(t);
    }
    --m.iterating;
    if (m.iterating == 0) m.Compact();
}

void RoutineScheduler::StopEverything() {
    ++impl_->iterating;
    // The size is read on each pass, so routines started by destructors during the loop are
    // finished too.
    for (size_t i = 0; i < impl_->tasks.size(); ++i) impl_->Finish(impl_->tasks[i]);
    --impl_->iterating;
    impl_->Compact();
}

// ---- coroutine plumbing -----------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the parent's handle continues it within the same resume, without deepening the
    // stack. A root has no parent, so control returns to Resume, which sees it done.
    if (auto parent = h.promise().parent) return parent;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrown only to learn its type. The exception stops here, and the routine goes on to
        // its final suspension.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().parent = parent;
    // The child inherits the task, so its waits are recorded where the scheduler looks; returning
    // its handle starts it at once.
    handle_.promise().task = parent.promise().task;
    return handle_;
}

namespace detail {

void SetWait(Routine::Handle h, RoutineWait kind, double until) {
    RoutineTask* t = h.promise().task;
    if (!t) {
        Log::Error("A routine waited without being started; start it with StartCoroutine");
        return;
    }
    // The routine that waits becomes the leaf, so the next resume enters it directly and not
    // through its parents.
    t->leaf = h;
    t->wait = kind;
    t->until = until;
    Engine* e = Engine::TryCurrent();
    t->frame = e ? e->clock().frameCount : 0;
}

void SetUntil(Routine::Handle h, std::function<bool()> predicate) {
    SetWait(h, RoutineWait::Until, 0);
    // The task is tested again because SetWait returns early without one.
    if (RoutineTask* t = h.promise().task) t->predicate = std::move(predicate);
}

double NowGame() {
    Engine* e = Engine::TryCurrent();
    return e ? e->clock().time : 0;
}

double NowReal() {
    Engine* e = Engine::TryCurrent();
    return e ? e->clock().realtimeSinceStartup : 0;
}

}  // namespace detail
}  // namespace reef
