// Velmora: entry point of the browser build. The page (web/index.html)
// passes its query's switches as arguments; the save folder is the
// browser's IndexedDB, loaded before the game starts; the browser calls the
// frames (emscripten's main loop, one animation frame each).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/driver/ScriptDriver.h"
#include "platform/backend/WebPage.h"
#include "platform/save/BrowserStorage.h"
#include "platform/ui/ButtonLocator.h"
#include "ui/SystemLinkHandler.h"

namespace {

constexpr const char* kSaveFolder = "/velmora";

std::vector<std::string> arguments;
GameSession* session = nullptr;

void RunOneFrame() {
    if (session->Frame()) return;
    emscripten_cancel_main_loop();
    session->Finish();
    engine::BrowserStorage::Changed();
}

}  // namespace

// The scripted driver's view of the game, for the page's tests (through
// Module.ccall): the dump line's JSON object, and where the button of a name
// is in screen pixels ("x y"; empty when a tap would not reach it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* VelmoraDump() {
    static std::string text;
    text = ScriptDriver::Dump().dump();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* VelmoraLocateButton(const char* name) {
    static std::string text;
    std::string why;
    const std::optional<engine::Vector2> at = engine::ui::LocateButton(name, why);
    text = at ? std::to_string(at->x) + " " + std::to_string(at->y) : std::string();
    return text.c_str();
}

// Called by the page's script once the save folder holds what IndexedDB kept.
extern "C" EMSCRIPTEN_KEEPALIVE void VelmoraStart() {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    std::string error;
    const std::optional<CommandLine> options = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        std::cerr << "velmora: " << error << "\n";
        return;
    }
    SystemLinkHandler::SetLauncher(engine::WebPage::OpenLink);
    session = new GameSession(*options);
    if (!session->Start()) {
        session->Finish();
        return;
    }
    engine::WebPage::Start();
    emscripten_set_main_loop(RunOneFrame, 0, false);
}

int main(int argc, char** argv) {
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {"--data-dir", kSaveFolder});
    engine::BrowserStorage::Mount(kSaveFolder, "VelmoraStart");
    return 0;
}
