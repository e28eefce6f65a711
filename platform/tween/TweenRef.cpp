/*
 * Chained setup for a tween, where each setter looks the record up by handle, changes it if found
 * and returns the same ref. Delay and elapsed time are accepted only while the tween is still
 * waiting; the other settings also apply to a running one.
 */
#include "platform/tween/TweenRef.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"

namespace engine {

// Looked up on every call and not cached, since records are pooled and a kept pointer could end up
// at another tween. A default-made ref has no system and finds nothing.
TweenRecord* TweenRef::Record() const { return system ? system->Find(id) : nullptr; }

bool TweenRef::IsValid() const { return Record() != nullptr; }

TweenRef& TweenRef::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetEase(std::string_view easeName) {
    if (const std::optional<Ease> ease = EaseFromName(easeName)) SetEase(*ease);
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    TweenRecord* r = Record();
    if (r && r->phase == TweenPhase::Waiting) r->delaySeconds = std::max(0.0f, seconds);
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopMode mode) {
    if (TweenRecord* r = Record()) {
        r->loopMode = mode;
        const int passesPerCycle = mode == LoopMode::PingPong ? 2 : 1;
        // Counts passes, not cycles: SetPingPong(2) gives 4. A count of 0 still plays one cycle,
        // and any negative count becomes -1.
        r->passesLeft = count < 0 ? -1 : std::max(count, 1) * passesPerCycle;
    }
    return *this;
}

TweenRef& TweenRef::SetElapsed(float seconds) {
    TweenRecord* r = Record();
    if (r && r->phase == TweenPhase::Waiting) r->skipSeconds = std::max(0.0f, seconds);
    return *this;
}

TweenRef& TweenRef::SetRealTime(bool useRealTime) {
    if (TweenRecord* r = Record()) r->realTime = useRealTime;
    return *this;
}

TweenRef& TweenRef::SetOnStart(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

TweenRef& TweenRef::SetOnUpdate(std::function<void(float)> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

TweenRef& TweenRef::SetOnLoop(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onLoop = std::move(callback);
    return *this;
}

TweenRef& TweenRef::SetOnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

}  // namespace engine
