#include "platform/core/Routine.h"

namespace engine {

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
