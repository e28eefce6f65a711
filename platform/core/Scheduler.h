#pragma once
// Runs timed routines. Routines are resumed once per Tick in the order they
// were started, each at most once per frame. A stopped routine never resumes.
// Routines belong to an owner (any pointer, usually a component) so that all
// of an owner's routines can be stopped when it goes away.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine: it runs at once up to its first wait.
    RoutineHandle Start(Routine routine, const void* owner = nullptr, std::string_view name = {});
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Sets the clocks for this frame. Sampled once per frame by the engine
    // so that all routines see the same time.
    void SetClock(double scaledTime, double realTime, uint64_t frame);
    // Resumes every routine whose wait is over.
    void Tick();

    double ScaledTime() const { return scaledNow; }
    double RealTime() const { return realNow; }
    uint64_t Frame() const { return frameNow; }

private:
    struct Task {
        uint64_t id;
        Routine::Handle coroutine;
        const void* owner;
        std::string_view name;
        bool stopped = false;
    };

    bool IsDue(const Task& task) const;
    void Resume(Task& task);
    void FillWait(RoutineWait& wait) const;
    void Sweep();

    std::vector<Task> tasks;
    uint64_t nextId = 1;
    uint64_t runningId = 0;  // the routine being resumed right now
    int tickDepth = 0;
    double scaledNow = 0, realNow = 0;
    uint64_t frameNow = 0;
};

}  // namespace engine
