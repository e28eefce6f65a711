#pragma once
// The engine: owns the scenes, the clocks, the routine scheduler, the random
// source and the layer table, and runs one frame at a time.
//
// Order of a frame (Step):
//   1. clocks advance; every routine and system sees the same time
//   2. systems: BeginFrame (input is dispatched here)
//   3. Start for components enabled since the last frame
//   4. Update for every active, enabled, started component, in creation
//      order (only those that have per-frame work are visited at all, so
//      switched-off pooled objects cost nothing)
//   5. systems: AfterUpdate (physics contacts, tweens)
//   6. routines whose waits are over resume, in the order they started
//   7. LateUpdate; scene loads and unloads advance
//   8. systems: EndFrame (drawing, view notices)
//   9. destroyed objects are freed
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace engine {

// A part of the engine that runs at fixed points of every frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void AfterUpdate() {}
    virtual void EndFrame() {}
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // Runs one frame after realDeltaSeconds of real time.
    void Step(double realDeltaSeconds);

    Clock& GetClock() { return clock; }
    Scheduler& Routines() { return scheduler; }
    SceneManager& Scenes() { return *scenes; }
    Random& Rng() { return random; }
    Layers& GetLayers() { return layers; }

    // Systems are not owned; they remove themselves before they go.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // Components in creation order; destroyed ones are dropped between frames.
    const std::vector<Component*>& AllComponents() const { return components; }
    // Components waiting for their Start at the next frame.
    size_t WaitingStarts() const {
        return static_cast<size_t>(std::count_if(pendingStarts.begin(), pendingStarts.end(),
                                                 [](const Component* c) { return c != nullptr; }));
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Scene;

    void Register(Component* component);
    void Unregister(Component* component);
    void DropUnregistered();
    void QueueStart(Component* component);
    void RunStarts();
    void RunUpdates(bool late);
    // The per-frame list: components that are started, enabled and on an
    // active object, and whose Update or LateUpdate is their own.
    void StartTicking(Component* component);
    void StopTicking(Component* component);
    void TidyTickers();
    void ForEachSystem(void (EngineSystem::*phase)());

    Clock clock;
    Scheduler scheduler;
    Random random;
    Layers layers;
    std::unique_ptr<SceneManager> scenes;
    std::vector<EngineSystem*> systems;
    std::vector<Component*> components;
    std::vector<Component*> pendingStarts;
    bool componentsDirty = false;

    struct Ticker {
        uint64_t order;        // the component's creation order
        Component* component;  // none once it stopped; dropped by TidyTickers
    };
    std::vector<Ticker> tickers;  // by order while a loop runs
    bool tickersUnsorted = false;
    size_t stoppedTickers = 0;
    bool inTickLoop = false;
    size_t tickCursor = 0;  // the ticker a running loop is at
    uint64_t nextCreationOrder = 1;
};

}  // namespace engine
