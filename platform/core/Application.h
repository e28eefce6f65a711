#pragma once
// What the game knows of the process it runs in: the screen, the folder it
// may write to, trips to the background and quitting. The backends feed it.
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace engine {

struct SafeAreaInsets {
    float top = 0, right = 0, bottom = 0, left = 0;  // pixels
};

class Application {
public:
    // Raised with true when the app goes to the background, false on return.
    static Event<bool> OnPause;
    static Event<bool> OnFocus;
    // Raised once, when the process is about to end.
    static Event<> OnQuit;
    // Raised when the screen size changes (window resized).
    static Event<int, int> OnScreenResized;

    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    // Asks for a new window size, as a player dragging its corner would. The
    // presentation that owns the window resizes it and sets the screen size
    // it then has; without a window the screen size changes at once.
    static void RequestScreenSize(int width, int height);
    static void SetScreenSizeRequestHandler(std::function<void(int, int)> handler);
    static SafeAreaInsets SafeArea();
    static void SetSafeArea(SafeAreaInsets insets);
    static float Dpi();

    // Folder for the save file and other files the game writes; ends in no slash.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    static const std::string& Identifier();
    static const std::string& Version();
    static void SetIdentity(std::string identifier, std::string version);

    static bool IsPaused();
    // Asks the main loop to end after this frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    static void SetNeverSleep(bool value);
    static bool NeverSleep();
    static void SetLogEnabled(bool value);
    static bool LogEnabled();
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // Called by the backends.
    static void NotifyPause(bool paused);
    static void NotifyQuit();
};

}  // namespace engine
