#include "platform/core/Routine.h"

#include <array>
#include <new>

namespace engine {

namespace {

// Routine frames by size, in steps of 64 bytes; a freed frame waits in the
// list of its size for the next routine of that size. Larger frames than the
// lists hold go straight to the heap.
class FramePool {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLists = 32;

    FramePool() = default;
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;
    ~FramePool() {
        gone = true;
        for (FreeFrame*& head : lists)
            while (head) ::operator delete(std::exchange(head, head->next));
    }

    // Routines still ending after the pool (at exit) use the heap directly.
    static thread_local bool gone;

    void* Take(std::size_t size) {
        const std::size_t list = ListOf(size);
        if (gone || list >= kLists) return ::operator new(size);
        if (FreeFrame* frame = lists[list]) {
            lists[list] = frame->next;
            return frame;
        }
        return ::operator new((list + 1) * kStep);
    }

    void Give(void* frame, std::size_t size) noexcept {
        const std::size_t list = ListOf(size);
        if (gone || list >= kLists) {
            ::operator delete(frame);
            return;
        }
        lists[list] = new (frame) FreeFrame{lists[list]};
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };

    static std::size_t ListOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

    std::array<FreeFrame*, kLists> lists{};
};

thread_local bool FramePool::gone = false;

FramePool& Frames() {
    thread_local FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Give(frame, size); }

WaitAwaiter WaitSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    w.seconds = seconds;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitRealSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.seconds = seconds;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Predicate;
    w.predicate = std::move(predicate);
    return WaitAwaiter{std::move(w)};
}

WaitAwaiter WaitForRoutine(RoutineHandle routine) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Routine;
    w.routineId = routine.id;
    return WaitAwaiter{std::move(w)};
}

}  // namespace engine
