#pragma once
// Plays a driver script against the running game, one step per frame, the
// way a player's finger and the device would: every touch goes through the
// normal input path.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/Script.h"
#include "platform/core/Math.h"

class ScriptDriver {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit ScriptDriver(Script script);

    // Runs the script up to its next wait; call once before every frame.
    void BeforeFrame();
    bool Finished() const { return finished; }
    // 0 when the script ran through, 1 when an expectation failed.
    int ExitCode() const { return exitCode; }

    // Fields of the dump line. Subsystems add theirs at start.
    static void AddDumpField(std::string name, std::function<nlohmann::json()> value);
    static void ClearDumpFields();
    static nlohmann::json Dump();

    // Finds a visible, interactable button by name and gives its centre in
    // screen pixels; on failure it says why. Set by the menus.
    using ButtonLocator = std::function<std::optional<engine::Vector2>(const std::string& name, std::string& why)>;
    static void SetButtonLocator(ButtonLocator locator);

    // Whether the online service has requests out (answers not yet handed
    // to the game); `settle` runs frames until it says no. Set at start.
    static void SetServiceBusy(std::function<bool()> busy);
    // The longest `settle` waits, in the machine's seconds: a loopback
    // service answers in milliseconds, a missing one is refused at once.
    static constexpr double kSettleLimitSeconds = 10.0;

private:
    void Fail(const ScriptCommand& cmd, const std::string& message);
    // Runs one command; returns how many frames must pass before the next.
    int Run(const ScriptCommand& cmd);
    void ContinueDrag();

    Script script;
    size_t next = 0;
    int framesToWait = 0;
    bool finished = false;
    int exitCode = 0;

    struct Drag {
        engine::Vector2 from{0.0f}, to{0.0f};
        int frames = 0, done = 0;
    };
    std::optional<Drag> drag;
    std::optional<engine::Vector2> tapRelease;
    // A `settle` under way: the command and the machine's time it gives up.
    const ScriptCommand* settling = nullptr;
    std::chrono::steady_clock::time_point settleLimit;
};
