#pragma once
// Boots the main scene: when the loading scene hands over, it waits for the
// local managers' ready flags and announces when all of them are ready.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"

class Manager : public GenericSingleton<Manager> {
public:
    static engine::Event<> OnLocalManagersInitialized;

    bool allLocalManagersInitialized = false;

    // The local managers' ready flags, in the order they are tested; the
    // main scene fills this with the managers it holds.
    struct ManagerFlag {
        std::string name;
        std::function<bool()> ready;
    };
    std::vector<ManagerFlag> localManagers;

    // Points the share component at the screenshot file once the managers
    // are ready; set by the sharing layer.
    std::function<void(const std::string& screenshotPath)> configureShare;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool AllReady() const;
    engine::Routine WaitForManagers();
};

// The main scene's only debug hook: ready at creation, never waited for.
class DebugManager : public GenericSingleton<DebugManager> {
public:
    void Init() override { initialized = true; }
};

// The game has no tutorial; the manager exists and does nothing.
class TutorialManager : public GenericSingleton<TutorialManager> {};
