// The driver's script reader on any text, then a few hundred frames of the
// real driver playing what it accepted into the engine's input: no crash, no
// number past the documented limits, and never a wait that ends early.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/driver/Script.h"
#include "app/driver/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

constexpr int kFrames = 300;

bool WithinLimits(const ScriptCommand& cmd) {
    for (const float n : cmd.numbers)
        if (!(n >= 0.0f && n <= Script::kMaxFrames)) return false;
    return true;
}

struct Harness {
    engine::Engine eng{1};
    engine::Input input;
    // Dump lines and failed expectations go here instead of the terminal
    // (the sanitizers write to the file descriptor, not through these).
    std::ostringstream printed;
    Harness() {
        std::cout.rdbuf(printed.rdbuf());
        std::cerr.rdbuf(printed.rdbuf());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<Script> script = Script::Parse("fuzz.script", text, error);
    if (!script) {
        // One line naming the place, nothing unprintable quoted back.
        if (error.rfind("fuzz.script:", 0) != 0 || error.find('\n') != std::string::npos) std::abort();
        for (const char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
        if (error.size() > 400) std::abort();
        return 0;
    }
    for (const ScriptCommand& cmd : script->commands)
        if (!WithinLimits(cmd)) std::abort();
    // A script that starts by waiting must not be finished before its wait is over.
    int firstWait = -1;
    if (!script->commands.empty() && script->commands[0].kind == ScriptCommand::Kind::Frames)
        firstWait = static_cast<int>(script->commands[0].numbers[0]);
    ScriptDriver driver(std::move(*script));
    int frame = 0;
    for (; frame < kFrames; ++frame) {
        driver.BeforeFrame();
        if (driver.Finished()) break;
        harness.eng.Step(1.0 / 60.0);
    }
    if (firstWait > 0 && frame < std::min(firstWait, kFrames)) std::abort();
    harness.printed.str({});
    return 0;
}
