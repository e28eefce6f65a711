#pragma once
// Timed routines on C++20 coroutines. A routine is a function returning
// Routine that co_awaits the waits below; the Scheduler resumes it.
//
//   engine::Routine Blink(Light& light) {
//       for (;;) {
//           light.on = !light.on;
//           co_await engine::WaitSeconds(0.5f);
//       }
//   }
//
// Started routines run at once up to their first wait. Waits on scaled time
// stand still while the time scale is 0; real-time waits do not.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/compat/Coroutine.h"

namespace engine {

class Scheduler;

// What a suspended routine waits for; filled in by the awaitables.
struct RoutineWait {
    enum class Kind { None, Frame, ScaledTime, RealTime, Predicate, Routine };
    Kind kind = Kind::None;
    double seconds = 0;             // ScaledTime, RealTime: how long, from the moment of waiting
    double until = 0;               // ScaledTime, RealTime: the clock value to reach (set by the scheduler)
    uint64_t frame = 0;             // Frame: resume on a frame after this one (set by the scheduler)
    std::function<bool()> predicate;
    uint64_t routineId = 0;         // Routine: resume when this one has ended
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Scheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }
        // Frames come from a pool of their own: pooled objects start the
        // same routines each time they are switched on, and a steady frame
        // of a run must not reach the heap for that.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// Identifies a started routine; 0 is "none". Stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaitables. Each stores what to wait for in the promise and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time.
WaitAwaiter WaitSeconds(float seconds);
// Waits the given seconds of real time, regardless of the time scale.
WaitAwaiter WaitRealSeconds(float seconds);
// Waits until the next frame.
WaitAwaiter NextFrame();
// Waits until the predicate holds; it is tested once per frame.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Waits until another started routine has ended (or was stopped).
WaitAwaiter WaitForRoutine(RoutineHandle routine);

}  // namespace engine
