/*
 * Keeps started coroutines in a list and resumes those whose wait is over. Start runs a body up to
 * its first wait; from then on Tick compares the wait with the clocks, so SetClock has to come
 * first in a frame. Stopping only marks a task, and Sweep frees marked or ended ones once
 * tickDepth shows that no body is running.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (Task& t : tasks)
        if (t.coroutine) t.coroutine.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner, std::string_view name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint64_t id = nextId++;
    tasks.push_back(Task{id, h, owner, name});
    // Resume by id: Resume may start further routines and move the vector.
    Resume(tasks.back());
    Sweep();
    // A body that ended or was stopped before its first wait gives an empty handle, even while its
    // task stays listed because Start was called from another routine.
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (Task& t : tasks)
        if (t.id == handle.id) t.stopped = true;
    Sweep();
}

void Scheduler::StopAll(const void* owner) {
    for (Task& t : tasks)
        if (t.owner == owner) t.stopped = true;
    Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const Task& t : tasks)
        if (t.id == handle.id) return !t.stopped && t.coroutine && !t.coroutine.done();
    return false;
}

size_t Scheduler::RunningCount() const {
    return std::count_if(tasks.begin(), tasks.end(),
                         [](const Task& t) { return !t.stopped && t.coroutine && !t.coroutine.done(); });
}

void Scheduler::SetClock(double scaledTime, double realTime, uint64_t frame) {
    scaledNow = scaledTime;
    realNow = realTime;
    frameNow = frame;
}

bool Scheduler::IsDue(const Task& task) const {
    const RoutineWait& w = task.coroutine.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        // Strictly greater, so a wait begun in frame 10 is over from frame 11 on.
        case RoutineWait::Kind::Frame: return frameNow > w.frame;
        case RoutineWait::Kind::ScaledTime: return scaledNow >= w.until;
        case RoutineWait::Kind::RealTime: return realNow >= w.until;
        case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
        // If the awaited routine stands earlier in the list, the waiter goes on in the Tick that
        // ends it; if later, one Tick after.
        case RoutineWait::Kind::Routine: return !IsRunning(RoutineHandle{w.routineId});
    }
    return true;
}

void Scheduler::FillWait(RoutineWait& w) const {
    switch (w.kind) {
        // Counted from this frame's sampled clock: at 2.0 a wait of 0.5 ends at the first Tick
        // with a time of 2.5 or more.
        case RoutineWait::Kind::ScaledTime: w.until = scaledNow + w.seconds; break;
        case RoutineWait::Kind::RealTime: w.until = realNow + w.seconds; break;
        case RoutineWait::Kind::Frame: w.frame = frameNow; break;
        default: break;
    }
}

void Scheduler::Resume(Task& task) {
    // Copied out first, because a body that starts another routine can move the vector and leave
    // task dangling; nothing after the resume may use it.
    const uint64_t id = task.id;
    Routine::Handle h = task.coroutine;
    h.promise().wait = RoutineWait{};
    h.promise().scheduler = this;
    const uint64_t outer = runningId;
    runningId = id;
    ++tickDepth;
    h.resume();
    --tickDepth;
    runningId = outer;
    // The task vector may have grown during the resume; find the task again.
    if (!h.done()) FillWait(h.promise().wait);
}

void Scheduler::Tick() {
    ++tickDepth;
    // Routines started during this tick have already run up to their first
    // wait, so only the ones present at the start are looked at.
    const size_t count = tasks.size();
    // Indices stay valid although bodies can append tasks, since the raised tickDepth keeps Sweep
    // from erasing before the loop ends.
    for (size_t i = 0; i < count; ++i) {
        if (tasks[i].stopped || !tasks[i].coroutine || tasks[i].coroutine.done()) continue;
        if (!IsDue(tasks[i])) continue;
        Resume(tasks[i]);
    }
    --tickDepth;
    Sweep();
}

void Scheduler::Sweep() {
    // A routine cannot be destroyed while its own body is running.
    if (tickDepth > 0) return;
    for (Task& t : tasks) {
        if ((t.stopped || t.coroutine.done()) && t.coroutine) {
            t.coroutine.destroy();
            t.coroutine = {};
        }
    }
    std::erase_if(tasks, [](const Task& t) { return !t.coroutine; });
}

}  // namespace engine
