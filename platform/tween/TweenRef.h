#pragma once
// A started tween, for setting it up with chained calls right after it was
// made:
//   burstTweenId = engine::Tween::Value(&Object(), 25.0f, 0.0f, 0.6f, setSpeed)
//                      .SetEase(engine::Ease::OutQuad)
//                      .SetOnComplete([this] { HideSpeedEffect(); })
//                      .Id();
// Calls on a tween that has ended or was cancelled do nothing, so a kept
// TweenRef is harmless; keep the int Id() for cancelling later.
#include <functional>
#include <string_view>

#include "platform/tween/TweenRecord.h"

namespace engine {

class TweenSystem;

class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenSystem* system, int id) : system(system), id(id) {}

    // The handle for Tween::Cancel, Tween::IsTweening, Pause and Resume.
    int Id() const { return id; }
    // True while the tween waits for its delay or runs.
    bool IsValid() const;

    TweenRef& SetEase(Ease ease);
    // By the curve's name ("InOutSine", "OutBack"); an unknown name keeps
    // the curve already set.
    TweenRef& SetEase(std::string_view easeName);
    // Seconds before the tween starts; a "to" tween reads its start value
    // when the delay is over, not when it was made.
    TweenRef& SetDelay(float seconds);
    // count cycles (-1 for ever); a cycle is one pass for Restart and a
    // pass there and back for PingPong. The completion callback comes after
    // the last cycle.
    TweenRef& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    TweenRef& SetPingPong(int count = 1) { return SetLoops(count, LoopMode::PingPong); }
    // Starts the tween as if seconds of it had already played (a swaying
    // camera that begins mid-swing); counted after the delay.
    TweenRef& SetElapsed(float seconds);
    // Runs on real time, so a paused game (time scale 0) does not stop it.
    TweenRef& SetRealTime(bool useRealTime = true);
    // When the delay is over and the tween begins to move.
    TweenRef& SetOnStart(std::function<void()> callback);
    // After each frame's step, with the eased ratio: 0 at the start value,
    // 1 at the target.
    TweenRef& SetOnUpdate(std::function<void(float)> callback);
    // Each time a pass ends and another begins: a repeating timer is
    // DelayedCall(seconds, {}).SetLoops(-1).SetOnLoop(callback).
    TweenRef& SetOnLoop(std::function<void()> callback);
    // Once, after the last pass; never for an endless or cancelled tween.
    TweenRef& SetOnComplete(std::function<void()> callback);

private:
    TweenRecord* Record() const;

    TweenSystem* system = nullptr;
    int id = kNoTween;
};

}  // namespace engine
