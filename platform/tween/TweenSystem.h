#pragma once
// Runs every tween once per frame, after the components' Update (the
// engine's AfterUpdate), in the order the tweens were made. The game reaches
// it through the Tween calls (Tween.h); the main loop owns one instance,
// made after the Engine.
//
// A tween made during a frame takes its first step in the next frame. Scaled
// tweens follow the engine's time scale and stand still while it is 0; real
// time tweens follow the real clock. Records are pooled: once the pool has
// grown to the game's peak, making a tween allocates nothing (callbacks whose
// captures fit std::function's small buffer, two pointers, included).
//
// A tween's target or owner gets a small TweenAnchor component, so that when
// the object is destroyed its tweens end at once, without callbacks.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/TweenRef.h"

namespace engine {
class TweenAnchor;
}

namespace engine {

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem& Get();
    static bool Exists();

    // A new tween of target (or of nothing, for timers and owner-less
    // values), waiting for its first step. Invalid if target is destroyed.
    TweenRef Make(TweenProperty property, SceneObject* target, float seconds);
    // The record behind a handle, while it waits or runs; null otherwise.
    TweenRecord* Find(int id);
    const TweenRecord* Find(int id) const;

    // Ends tweens without their completion callbacks.
    void Cancel(int id);
    void Cancel(const SceneObject& target);
    // Every tween of the anchor's object.
    void CancelAnchored(TweenAnchor& anchor);
    bool IsTweening(int id) const { return Find(id) != nullptr; }
    bool IsTweening(const SceneObject& target) const;

    void Pause(int id);
    void Resume(int id);
    // Pauses every game-time tween that exists now; tweens made later run,
    // and real-time ones never stop (see Tween::PauseAll).
    void PauseAll();
    void ResumeAll();

    size_t LiveCount() const;
    size_t PoolCapacity() const { return chunks.size() * kChunkSize; }

    void AfterUpdate() override;

private:
    static constexpr int kChunkSize = 128;
    static constexpr int kMaxSlots = 1 << 16;
    using Chunk = std::array<TweenRecord, kChunkSize>;

    TweenRecord& Slot(int slot) { return (*chunks[slot / kChunkSize])[slot % kChunkSize]; }
    const TweenRecord& Slot(int slot) const { return (*chunks[slot / kChunkSize])[slot % kChunkSize]; }
    int TakeSlot();
    void Grow();
    void Kill(TweenRecord& record);
    void Link(TweenRecord& record, int slot, TweenAnchor& anchor);
    void Unlink(TweenRecord& record, int slot);
    void ReleaseDead();

    void Advance(TweenRecord& record, float deltaSeconds);
    void Begin(TweenRecord& record);
    bool NextPass(TweenRecord& record);
    void Finish(TweenRecord& record);
    // Puts the driven property where it is at progress 0..1 of the current pass.
    void ApplyAt(TweenRecord& record, float passProgress);

    std::vector<std::unique_ptr<Chunk>> chunks;  // chunks never move: records stay put while callbacks run
    std::vector<int> freeSlots;
    std::vector<int> liveSlots;  // in the order the tweens were made
    size_t deadInLiveSlots = 0;  // killed, waiting for ReleaseDead
    bool updating = false;
};

}  // namespace engine
