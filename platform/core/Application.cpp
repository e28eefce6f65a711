/*
 * Keeps the process-wide facts the game reads, such as screen size, data path and pause state, in
 * one static object behind static accessors. Most setters just store a value, but screen size and
 * pause are compared with the stored state first and raise events only on a change. A quit request
 * is a flag to be polled, and raising the quit event is a separate call.
 */
#include "platform/core/Application.h"

#include <utility>

namespace engine {

namespace {
struct State {
    int width = 540, height = 960;
    SafeAreaInsets safeArea;
    std::string dataPath = ".";
    std::string identifier, version;
    bool paused = false, quit = false, neverSleep = false, log = true;
    int targetFps = -1;
    std::function<void(int, int)> resizeHandler;
};
// Built on the first call, so the state is initialised even for code that runs during static
// initialisation elsewhere.
State& S() {
    static State s;
    return s;
}
}  // namespace

Event<bool> Application::OnPause;
Event<bool> Application::OnFocus;
Event<> Application::OnQuit;
Event<int, int> Application::OnScreenResized;

int Application::ScreenWidth() { return S().width; }
int Application::ScreenHeight() { return S().height; }
void Application::SetScreenSize(int width, int height) {
    if (width == S().width && height == S().height) return;
    // Stored before the event is raised, so handlers that read the screen size see the new one,
    // and a handler setting the same size again returns early instead of recursing.
    S().width = width;
    S().height = height;
    OnScreenResized.Raise(width, height);
}
void Application::RequestScreenSize(int width, int height) {
    // With a handler set, the stored size stays as it is until SetScreenSize is called.
    if (S().resizeHandler)
        S().resizeHandler(width, height);
    else
        SetScreenSize(width, height);
}
void Application::SetScreenSizeRequestHandler(std::function<void(int, int)> handler) {
    S().resizeHandler = std::move(handler);
}
SafeAreaInsets Application::SafeArea() { return S().safeArea; }
void Application::SetSafeArea(SafeAreaInsets insets) { S().safeArea = insets; }
float Application::Dpi() { return 160.0f; }

const std::string& Application::PersistentDataPath() { return S().dataPath; }
// The last character is always kept: "/saves//" becomes "/saves", but the root "/" stays.
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    S().dataPath = std::move(path);
}

const std::string& Application::Identifier() { return S().identifier; }
const std::string& Application::Version() { return S().version; }
void Application::SetIdentity(std::string identifier, std::string version) {
    S().identifier = std::move(identifier);
    S().version = std::move(version);
}

bool Application::IsPaused() { return S().paused; }
void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }

void Application::SetNeverSleep(bool value) { S().neverSleep = value; }
bool Application::NeverSleep() { return S().neverSleep; }
void Application::SetLogEnabled(bool value) { S().log = value; }
bool Application::LogEnabled() { return S().log; }
void Application::SetTargetFrameRate(int fps) { S().targetFps = fps; }
int Application::TargetFrameRate() { return S().targetFps; }

void Application::NotifyPause(bool paused) {
    if (S().paused == paused) return;
    // Set before the events so that handlers see the new state. Focus comes first in both
    // directions and with the opposite sense: pausing raises OnFocus false, then OnPause true.
    S().paused = paused;
    OnFocus.Raise(!paused);
    OnPause.Raise(paused);
}

void Application::NotifyQuit() { OnQuit.Raise(); }

}  // namespace engine
