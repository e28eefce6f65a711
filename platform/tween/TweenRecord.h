#pragma once
// One running tween, as the tween system keeps it. Records are pooled and
// reused, so a record is only ever reached through a handle that is checked
// against its generation.
#include <cstdint>
#include <functional>
#include <variant>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace engine {

class SceneObject;
class TweenAnchor;

// A handle that names no tween; every real handle is positive.
inline constexpr int kNoTween = 0;

// Restart jumps back to the start after each pass; PingPong runs each
// cycle there and back again.
enum class LoopMode : uint8_t { Restart, PingPong };

// What a tween drives.
enum class TweenProperty : uint8_t {
    None,  // a plain timer: only its callbacks matter
    LocalPosition,
    WorldPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScale,
    LocalEuler,
    LocalSpin,  // a turn of any size about a local axis
    Value,
};

enum class TweenPhase : uint8_t { Free, Waiting, Running, Dead };

using FloatSetter = std::function<void(float)>;
using Vector2Setter = std::function<void(Vector2)>;
using Vector3Setter = std::function<void(Vector3)>;
using ColorSetter = std::function<void(Color)>;
using ValueSetter = std::variant<std::monostate, FloatSetter, Vector2Setter, Vector3Setter, ColorSetter>;

struct TweenRecord {
    int id = kNoTween;
    uint16_t generation = 0;
    TweenPhase phase = TweenPhase::Free;
    TweenProperty property = TweenProperty::None;
    Ease ease = Ease::Linear;
    LoopMode loopMode = LoopMode::Restart;
    bool realTime = false;
    bool paused = false;
    bool backwards = false;    // the current ping-pong pass runs from the end to the start
    SceneObject* target = nullptr;
    // The target's tweens form a chain of slots from its anchor, so ending
    // them costs what the target has, not what the whole game has.
    TweenAnchor* anchor = nullptr;
    int previousOfTarget = -1;
    int nextOfTarget = -1;

    Vector4 from{0.0f};        // captured when the tween starts, unless given
    Vector4 to{0.0f};
    Vector3 axis{0.0f, 0.0f, 1.0f};
    Quaternion startRotation{1.0f, 0.0f, 0.0f, 0.0f};

    float durationSeconds = 0.0f;
    float delaySeconds = 0.0f;
    float skipSeconds = 0.0f;  // time already "played" when the tween starts
    float elapsedSeconds = 0.0f;
    int passesLeft = 1;        // -1 runs for ever
    uint64_t createdFrame = 0;

    ValueSetter setter;
    std::function<void()> onStart;
    std::function<void(float)> onUpdate;
    std::function<void()> onLoop;
    std::function<void()> onComplete;
};

}  // namespace engine
