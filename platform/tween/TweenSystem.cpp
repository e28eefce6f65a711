#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/core/SceneObject.h"
#include "platform/tween/TweenAnchor.h"
#include "platform/tween/TweenProperties.h"

namespace engine {

namespace {
TweenSystem* current = nullptr;

// Handles carry the slot in the low 16 bits and a per-slot generation above
// it, so a handle kept after its tween ended never reaches the slot's next tween.
constexpr int kSlotBits = 16;
constexpr uint16_t kMaxGeneration = 0x7fff;

bool IsLive(const TweenRecord& r) { return r.phase == TweenPhase::Waiting || r.phase == TweenPhase::Running; }
}  // namespace

TweenSystem::TweenSystem() {
    assert(!current && "one tween system at a time");
    current = this;
    Grow();
    liveSlots.reserve(kChunkSize);
    Engine::Get().AddSystem(this);
}

TweenSystem::~TweenSystem() {
    // Objects may outlive the system; their anchors must not name its slots.
    for (const int slot : liveSlots)
        if (TweenAnchor* anchor = Slot(slot).anchor) anchor->firstTween = -1;
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    current = nullptr;
}

TweenSystem& TweenSystem::Get() {
    assert(current && "no tween system");
    return *current;
}

bool TweenSystem::Exists() { return current != nullptr; }

void TweenSystem::Grow() {
    const int first = static_cast<int>(PoolCapacity());
    chunks.push_back(std::make_unique<Chunk>());
    freeSlots.reserve(PoolCapacity());
    liveSlots.reserve(PoolCapacity());
    // Lowest slots first out of the free list.
    for (int slot = first + kChunkSize - 1; slot >= first; --slot) freeSlots.push_back(slot);
}

int TweenSystem::TakeSlot() {
    // Between frames (a track cleared and built again without a frame
    // between) killed records are taken back before the pool grows.
    if (freeSlots.empty() && deadInLiveSlots > 0) ReleaseDead();
    if (freeSlots.empty()) {
        if (PoolCapacity() >= static_cast<size_t>(kMaxSlots)) return -1;
        Grow();
    }
    const int slot = freeSlots.back();
    freeSlots.pop_back();
    return slot;
}

TweenRef TweenSystem::Make(TweenProperty property, SceneObject* target, float seconds) {
    if (target && target->IsDestroyed()) return {};
    const int slot = TakeSlot();
    if (slot < 0) return {};
    TweenRecord& r = Slot(slot);
    const uint16_t generation = r.generation == 0 ? 1 : r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.id = (static_cast<int>(generation) << kSlotBits) | slot;
    r.phase = TweenPhase::Waiting;
    r.property = property;
    r.target = target;
    r.durationSeconds = std::max(0.0f, seconds);
    r.createdFrame = Engine::Get().GetClock().frameCount;
    liveSlots.push_back(slot);
    if (target) {
        TweenAnchor* anchor = target->GetComponent<TweenAnchor>();
        if (!anchor) anchor = &target->AddComponent<TweenAnchor>();
        Link(r, slot, *anchor);
    }
    return TweenRef(this, r.id);
}

void TweenSystem::Link(TweenRecord& r, int slot, TweenAnchor& anchor) {
    r.anchor = &anchor;
    r.previousOfTarget = -1;
    r.nextOfTarget = anchor.firstTween;
    if (anchor.firstTween >= 0) Slot(anchor.firstTween).previousOfTarget = slot;
    anchor.firstTween = slot;
}

void TweenSystem::Unlink(TweenRecord& r, int slot) {
    if (!r.anchor) return;
    if (r.previousOfTarget >= 0)
        Slot(r.previousOfTarget).nextOfTarget = r.nextOfTarget;
    else if (r.anchor->firstTween == slot)
        r.anchor->firstTween = r.nextOfTarget;
    if (r.nextOfTarget >= 0) Slot(r.nextOfTarget).previousOfTarget = r.previousOfTarget;
    r.anchor = nullptr;
    r.previousOfTarget = r.nextOfTarget = -1;
}

TweenRecord* TweenSystem::Find(int id) {
    return const_cast<TweenRecord*>(std::as_const(*this).Find(id));
}

const TweenRecord* TweenSystem::Find(int id) const {
    if (id <= 0) return nullptr;
    const int slot = id & ((1 << kSlotBits) - 1);
    if (static_cast<size_t>(slot) >= PoolCapacity()) return nullptr;
    const TweenRecord& r = Slot(slot);
    return r.id == id && IsLive(r) ? &r : nullptr;
}

void TweenSystem::Kill(TweenRecord& r) {
    // The record keeps its callbacks until ReleaseDead: one of them may be
    // running right now.
    Unlink(r, r.id & ((1 << kSlotBits) - 1));
    r.phase = TweenPhase::Dead;
    r.id = kNoTween;
    ++deadInLiveSlots;
    r.generation = r.generation >= kMaxGeneration ? 1 : static_cast<uint16_t>(r.generation + 1);
}

void TweenSystem::ReleaseDead() {
    if (updating || deadInLiveSlots == 0) return;
    deadInLiveSlots = 0;
    std::erase_if(liveSlots, [this](int slot) {
        TweenRecord& r = Slot(slot);
        if (r.phase != TweenPhase::Dead) return false;
        r.setter = std::monostate{};
        r.onStart = nullptr;
        r.onUpdate = nullptr;
        r.onLoop = nullptr;
        r.onComplete = nullptr;
        r.target = nullptr;
        r.phase = TweenPhase::Free;
        freeSlots.push_back(slot);
        return true;
    });
}

void TweenSystem::Cancel(int id) {
    if (TweenRecord* r = Find(id)) Kill(*r);
}

void TweenSystem::Cancel(const SceneObject& target) {
    if (TweenAnchor* anchor = target.GetComponent<TweenAnchor>()) CancelAnchored(*anchor);
}

void TweenSystem::CancelAnchored(TweenAnchor& anchor) {
    while (anchor.firstTween >= 0) Kill(Slot(anchor.firstTween));
}

bool TweenSystem::IsTweening(const SceneObject& target) const {
    const TweenAnchor* anchor = target.GetComponent<TweenAnchor>();
    return anchor && anchor->firstTween >= 0;
}

void TweenSystem::Pause(int id) {
    if (TweenRecord* r = Find(id)) r->paused = true;
}

void TweenSystem::Resume(int id) {
    if (TweenRecord* r = Find(id)) r->paused = false;
}

// Real-time tweens move the menus that are shown while the game stands
// still, the pause menu among them; the global pause leaves them alone.
void TweenSystem::PauseAll() {
    for (const int slot : liveSlots)
        if (!Slot(slot).realTime) Slot(slot).paused = true;
}

void TweenSystem::ResumeAll() {
    for (const int slot : liveSlots)
        if (!Slot(slot).realTime) Slot(slot).paused = false;
}

size_t TweenSystem::LiveCount() const {
    return static_cast<size_t>(
        std::count_if(liveSlots.begin(), liveSlots.end(), [this](int slot) { return IsLive(Slot(slot)); }));
}

void TweenSystem::AfterUpdate() {
    ReleaseDead();
    const Clock& clock = Engine::Get().GetClock();
    updating = true;
    // Tweens made by callbacks during this loop join the end of the list and
    // wait for the next frame.
    const size_t count = liveSlots.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord& r = Slot(liveSlots[i]);
        if (!IsLive(r) || r.paused || r.createdFrame == clock.frameCount) continue;
        Advance(r, r.realTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    updating = false;
    ReleaseDead();
}

void TweenSystem::Advance(TweenRecord& r, float deltaSeconds) {
    if (deltaSeconds <= 0.0f) return;
    if (r.target && r.target->IsDestroyed()) return Kill(r);
    if (r.phase == TweenPhase::Waiting) {
        r.delaySeconds -= deltaSeconds;
        if (r.delaySeconds > 0.0f) return;
        deltaSeconds = -r.delaySeconds + r.skipSeconds;
        Begin(r);
        if (r.phase != TweenPhase::Running) return;
    }
    r.elapsedSeconds += deltaSeconds;
    while (r.elapsedSeconds >= r.durationSeconds) {
        if (!NextPass(r)) return Finish(r);
        if (r.onLoop) {
            r.onLoop();
            if (r.phase != TweenPhase::Running) return;
        }
        // An endless zero-length loop takes one pass per frame.
        if (r.durationSeconds <= 0.0f) break;
    }
    const float progress = r.durationSeconds > 0.0f ? r.elapsedSeconds / r.durationSeconds : 1.0f;
    ApplyAt(r, progress);
    if (r.phase == TweenPhase::Running && r.onUpdate)
        r.onUpdate(Evaluate(r.ease, r.backwards ? 1.0f - progress : progress));
}

void TweenSystem::Begin(TweenRecord& r) {
    CaptureStart(r);
    r.phase = TweenPhase::Running;
    if (r.onStart) r.onStart();
}

bool TweenSystem::NextPass(TweenRecord& r) {
    if (r.passesLeft > 0 && --r.passesLeft == 0) return false;
    r.elapsedSeconds = r.durationSeconds > 0.0f ? r.elapsedSeconds - r.durationSeconds : 0.0f;
    if (r.loopMode == LoopMode::PingPong) r.backwards = !r.backwards;
    return true;
}

void TweenSystem::Finish(TweenRecord& r) {
    ApplyAt(r, 1.0f);
    if (r.phase != TweenPhase::Running) return;
    if (r.onUpdate) r.onUpdate(Evaluate(r.ease, r.backwards ? 0.0f : 1.0f));
    if (r.phase != TweenPhase::Running) return;
    // The handle is already dead when the callback runs: it may start a new
    // tween into the same variable, or ask IsTweening and hear no.
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    Kill(r);
    if (done) done();
}

void TweenSystem::ApplyAt(TweenRecord& r, float passProgress) {
    if (r.target && r.target->IsDestroyed()) return Kill(r);
    const float t = r.backwards ? 1.0f - passProgress : passProgress;
    ApplyEased(r, Evaluate(r.ease, t));
}

}  // namespace engine
