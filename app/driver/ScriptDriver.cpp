/*
 * Plays a parsed script by turning its commands into input events, application calls and waits.
 * Each BeforeFrame call first deals with what an earlier command left open, in the order counted
 * frames, settle, tap release, drag, and only then passes further commands to Run. Commands for
 * which Run returns 0 share a frame with the next one. The dump fields, the button locator and the
 * busy check are static and shared between drivers, so they can be registered before a driver
 * exists.
 */
#include "app/driver/ScriptDriver.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "app/frame/GlobalManager.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace {

struct DumpField {
    std::string name;
    std::function<nlohmann::json()> value;
};

// Built on first use, so fields can be added from any point of start-up, whatever the order in
// which static objects are initialised.
std::vector<DumpField>& DumpFields() {
    static std::vector<DumpField> fields;
    return fields;
}

ScriptDriver::ButtonLocator& Locator() {
    static ScriptDriver::ButtonLocator locator;
    return locator;
}

std::function<bool()>& ServiceBusy() {
    static std::function<bool()> busy;
    return busy;
}

void Pointer(engine::PointerEvent::Type type, engine::Vector2 at) {
    engine::Input::Get().PushPointer(engine::PointerEvent{type, 0, at});
}

// Rounds to the nearest frame: 0.5 s gives 30, while 0.008 s gives 0 and so no wait at all. The
// longest time a script may ask for gives 60,000,000, which fits an int.
int SecondsToFrames(float seconds) {
    return static_cast<int>(std::lround(seconds * ScriptDriver::kFramesPerSecond));
}

}  // namespace

ScriptDriver::ScriptDriver(Script s) : script(std::move(s)) {}

// A name already present gets the new function in its old place, so registering twice leaves one
// entry.
void ScriptDriver::AddDumpField(std::string name, std::function<nlohmann::json()> value) {
    for (DumpField& f : DumpFields())
        if (f.name == name) {
            f.value = std::move(value);
            return;
        }
    DumpFields().push_back({std::move(name), std::move(value)});
}

void ScriptDriver::ClearDumpFields() { DumpFields().clear(); }

nlohmann::json ScriptDriver::Dump() {
    nlohmann::json out;
    out["state"] = GlobalManager::HasInstance() ? GameStateName(GlobalManager::Instance().gameState) : "NONE";
    out["frame"] = engine::Time::FrameCount();
    for (const DumpField& f : DumpFields()) out[f.name] = f.value();
    return out;
}

void ScriptDriver::SetButtonLocator(ButtonLocator locator) { Locator() = std::move(locator); }

void ScriptDriver::SetServiceBusy(std::function<bool()> busy) { ServiceBusy() = std::move(busy); }

// Setting `finished` also ends the loop in BeforeFrame, so no command after the failed one runs.
void ScriptDriver::Fail(const ScriptCommand& cmd, const std::string& message) {
    std::cerr << script.path << ":" << cmd.line << ": " << message << "\n";
    exitCode = 1;
    finished = true;
}

void ScriptDriver::BeforeFrame() {
    if (finished) return;
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    if (settling) {
        // Frames run meanwhile: the answers come through the game's own frames.
        if (ServiceBusy() && ServiceBusy()()) {
            if (std::chrono::steady_clock::now() >= settleLimit)
                Fail(*settling, "settle: the service still had requests out after " +
                                    std::to_string(static_cast<int>(kSettleLimitSeconds)) + " seconds");
            return;
        }
        settling = nullptr;
    }
    if (tapRelease) {
        // The finger goes up one call after it went down, so the game sees a frame with the press
        // in it. Returning gives the release a frame of its own before the next command.
        Pointer(engine::PointerEvent::Type::Up, *tapRelease);
        tapRelease.reset();
        return;
    }
    if (drag) {
        ContinueDrag();
        return;
    }
    while (next < script.commands.size() && !finished) {
        const int wait = Run(script.commands[next++]);
        if (wait > 0) {
            // `frames 3` stores 2: the next two calls count down, and the call after them runs the
            // next command.
            framesToWait = wait - 1;  // this frame is the first of them
            return;
        }
    }
    if (next >= script.commands.size() && !tapRelease && !drag && framesToWait == 0) finished = true;
}

// A drag of one second has 60 steps after the press: the first call moves 1/60 of the way, the
// 60th reaches the end and lifts the finger in the same frame.
void ScriptDriver::ContinueDrag() {
    Drag& d = *drag;
    ++d.done;
    const float t = static_cast<float>(d.done) / static_cast<float>(d.frames);
    Pointer(engine::PointerEvent::Type::Move, d.from + (d.to - d.from) * std::min(t, 1.0f));
    if (d.done >= d.frames) {
        Pointer(engine::PointerEvent::Type::Up, d.to);
        // `d` refers into `drag` and must not be used after this.
        drag.reset();
    }
}

int ScriptDriver::Run(const ScriptCommand& cmd) {
    using K = ScriptCommand::Kind;
    using T = engine::PointerEvent::Type;
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
        case K::Wait: return SecondsToFrames(n[0]);
        case K::Frames: return static_cast<int>(n[0]);
        case K::Tap:
            Pointer(T::Down, {n[0], n[1]});
            tapRelease = engine::Vector2(n[0], n[1]);
            return 1;
        case K::Press: Pointer(T::Down, {n[0], n[1]}); return 1;
        case K::Move: Pointer(T::Move, {n[0], n[1]}); return 1;
        // Lifts the finger where the pointer last was, so the release adds no movement.
        case K::Release: Pointer(T::Up, engine::Input::Get().PointerPosition()); return 1;
        case K::Drag:
            // At least one frame, as ContinueDrag divides by the count; a drag of 0 seconds gets
            // to its end in the next call.
            drag = Drag{{n[0], n[1]}, {n[2], n[3]}, std::max(1, SecondsToFrames(n[4])), 0};
            Pointer(T::Down, drag->from);
            return 1;
        case K::KeyBack:
            engine::Input::Get().PushKeyDown(engine::Key::Back);
            engine::Input::Get().PushKeyUp(engine::Key::Back);
            return 1;
        // Takes no frame: a `foreground` right after it runs before the game has had a frame in
        // the background, unless the script waits in between.
        case K::Background: engine::Application::NotifyPause(true); return 0;
        case K::Foreground: engine::Application::NotifyPause(false); return 0;
        case K::Quit: finished = true; return 0;
        case K::Resize:
            // As if the player dragged the window's corner; the game sees it from the next frame.
            engine::Application::RequestScreenSize(static_cast<int>(n[0]), static_cast<int>(n[1]));
            return 1;
        case K::Settle:
            // Points into script.commands, which must therefore stay unchanged while the script
            // plays.
            settling = &cmd;
            settleLimit = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(kSettleLimitSeconds));
            return 1;
        case K::Dump:
            // Flushed at once, so a program reading the output gets the line while the game runs
            // on.
            std::cout << Dump().dump() << "\n" << std::flush;
            return 0;
        case K::ExpectState: {
            const char* found =
                GlobalManager::HasInstance() ? GameStateName(GlobalManager::Instance().gameState) : "NONE";
            if (cmd.word != found) Fail(cmd, "expect state: expected " + cmd.word + ", found " + found);
            return 0;
        }
        case K::Click: {
            // This reason stands when no locator has been set; a locator can replace it with its
            // own.
            std::string why = "no menus are built to click in";
            const std::optional<engine::Vector2> at =
                Locator() ? Locator()(cmd.word, why) : std::optional<engine::Vector2>();
            if (!at) {
                Fail(cmd, "click " + cmd.word + ": " + why);
                return 0;
            }
            Pointer(T::Down, *at);
            tapRelease = *at;
            return 1;
        }
    }
    return 0;
}
