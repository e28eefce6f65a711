#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Application.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine(uint64_t seed) : random(seed) {
    assert(!current && "one engine at a time");
    current = this;
    scenes = std::make_unique<SceneManager>();
    components.reserve(4096);
    pendingStarts.reserve(1024);
    tickers.reserve(1024);
}

Engine::~Engine() {
    // Torn down while current is still set, so code that runs during the teardown can call
    // Engine::Get.
    scenes.reset();
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems, system); }

void Engine::ForEachSystem(void (EngineSystem::*phase)()) {
    // Goes by index because a phase may add a system, and growing the vector would invalidate
    // iterators.
    for (size_t i = 0; i < systems.size(); ++i) (systems[i]->*phase)();
}

void Engine::Register(Component* component) {
    component->creationOrder = nextCreationOrder++;
    component->engineIndex = components.size();
    components.push_back(component);
}

// By the place each component keeps, so that tearing down a scene costs
// what it holds rather than its square.
void Engine::Unregister(Component* component) {
    const size_t at = component->engineIndex;
    if (at < components.size() && components[at] == component) {
        components[at] = nullptr;
        componentsDirty = true;
    }
    StopTicking(component);
    const size_t waiting = component->startIndex;
    if (waiting < pendingStarts.size() && pendingStarts[waiting] == component) pendingStarts[waiting] = nullptr;
    component->startIndex = Component::kNotWaiting;
}

void Engine::DropUnregistered() {
    size_t kept = 0;
    // Keeps the order while closing gaps: A, null, B becomes A, B, and B's index drops from 2 to
    // 1.
    for (Component* c : components) {
        if (!c) continue;
        c->engineIndex = kept;
        components[kept++] = c;
    }
    components.resize(kept);
    componentsDirty = false;
}

// Once in the queue however often it is enabled before its turn, so that
// leaving it costs one look at the place it keeps.
void Engine::QueueStart(Component* component) {
    const size_t waiting = component->startIndex;
    if (waiting < pendingStarts.size() && pendingStarts[waiting] == component) return;
    component->startIndex = pendingStarts.size();
    pendingStarts.push_back(component);
}

void Engine::RunStarts() {
    // Start may enable further components; those start next frame.
    const size_t count = pendingStarts.size();
    for (size_t i = 0; i < count && i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i];
        if (!c) continue;
        // Its turn is taken: enabled again from here on, it queues anew.
        pendingStarts[i] = nullptr;
        c->startIndex = Component::kNotWaiting;
        if (c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
        if (c->enableNotified && c->IsActiveAndEnabled()) StartTicking(c);
    }
    pendingStarts.erase(pendingStarts.begin(),
                        pendingStarts.begin() + static_cast<long>(std::min(count, pendingStarts.size())));
    for (size_t i = 0; i < pendingStarts.size(); ++i)
        if (pendingStarts[i]) pendingStarts[i]->startIndex = i;
    // Started components that were disabled before their start stay queued
    // through OnEnable again; nothing else to keep.
}

void Engine::StartTicking(Component* c) {
    if (c->tickIndex != Component::kNotTicking || (c->noUpdate && c->noLateUpdate)) return;
    if (!inTickLoop) {
        // Sorted before the next loop; most join in creation order anyway.
        if (!tickers.empty() && tickers.back().order > c->creationOrder) tickersUnsorted = true;
        c->tickIndex = tickers.size();
        tickers.push_back({c->creationOrder, c});
        return;
    }
    // Joining while a loop runs (switched on by an earlier Update): in its
    // place, so that it is called this frame if its turn is still to come.
    const auto at = std::lower_bound(tickers.begin(), tickers.end(), c->creationOrder,
                                     [](const Ticker& t, uint64_t order) { return t.order < order; });
    const auto index = static_cast<size_t>(at - tickers.begin());
    if (at != tickers.end() && at->order == c->creationOrder && !at->component) {
        at->component = c;  // back in the place it left this frame
        --stoppedTickers;
        c->tickIndex = index;
        return;
    }
    tickers.insert(at, {c->creationOrder, c});
    for (size_t i = index; i < tickers.size(); ++i)
        if (tickers[i].component) tickers[i].component->tickIndex = i;
    if (index <= tickCursor) ++tickCursor;
}

void Engine::StopTicking(Component* c) {
    if (c->tickIndex == Component::kNotTicking) return;
    tickers[c->tickIndex].component = nullptr;
    c->tickIndex = Component::kNotTicking;
    ++stoppedTickers;
}

void Engine::TidyTickers() {
    if (stoppedTickers) {
        std::erase_if(tickers, [](const Ticker& t) { return !t.component; });
        stoppedTickers = 0;
    } else if (!tickersUnsorted) {
        return;
    }
    if (tickersUnsorted)
        std::sort(tickers.begin(), tickers.end(), [](const Ticker& a, const Ticker& b) { return a.order < b.order; });
    tickersUnsorted = false;
    for (size_t i = 0; i < tickers.size(); ++i) tickers[i].component->tickIndex = i;
}

void Engine::RunUpdates(bool late) {
    TidyTickers();
    inTickLoop = true;
    for (tickCursor = 0; tickCursor < tickers.size(); ++tickCursor) {
        Component* c = tickers[tickCursor].component;
        if (!c || (late ? c->noLateUpdate : c->noUpdate) || !c->IsActiveAndEnabled()) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
        // Freed only at the end of the frame, so c is still there even if
        // it was destroyed just now.
        if (c->noUpdate && c->noLateUpdate) StopTicking(c);
    }
    inTickLoop = false;
}

void Engine::Step(double realDeltaSeconds) {
    const float dt = static_cast<float>(realDeltaSeconds);
    clock.unscaledDeltaTime = dt;
    // The cap applies before the scale: with a cap of 0.1 and a scale of 2, a 0.5 second frame
    // advances game time by 0.2, while the real-time clock gets the full 0.5.
    clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.realtimeSinceStartup += realDeltaSeconds;
    ++clock.frameCount;
    scheduler.SetClock(clock.time, clock.realtimeSinceStartup, clock.frameCount);

    ForEachSystem(&EngineSystem::BeginFrame);
    RunStarts();
    RunUpdates(false);
    ForEachSystem(&EngineSystem::AfterUpdate);
    // Routines run between the two passes, so they see the results of Update, and LateUpdate sees
    // theirs.
    scheduler.Tick();
    RunUpdates(true);
    scenes->Tick();
    ForEachSystem(&EngineSystem::EndFrame);

    // Removal waits until the last phase is over, and compaction follows it to close the gaps it
    // leaves in the same step.
    scenes->RemoveDestroyedObjects();
    if (componentsDirty) DropUnregistered();
}

namespace Time {
float DeltaTime() { return Engine::Get().GetClock().deltaTime; }
float UnscaledDeltaTime() { return Engine::Get().GetClock().unscaledDeltaTime; }
double Now() { return Engine::Get().GetClock().time; }
double RealtimeSinceStartup() { return Engine::Get().GetClock().realtimeSinceStartup; }
float TimeScale() { return Engine::Get().GetClock().timeScale; }
// A negative scale becomes 0, so game time can stand still but not run backwards.
void SetTimeScale(float scale) { Engine::Get().GetClock().timeScale = scale < 0 ? 0 : scale; }
uint64_t FrameCount() { return Engine::Get().GetClock().frameCount; }
}  // namespace Time

}  // namespace engine
