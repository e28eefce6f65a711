#pragma once
// Hands web and store addresses, and folders, to the desktop's own opener
// (xdg-open). The address travels as one argument of the program, never
// through a shell, and only the kinds of address the game means to open are
// let through, so nothing read from outside can become a command.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SystemLinkHandler {
public:
    // Starts a program with the given arguments (argv[0] first); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // http, https and market addresses without spaces or control characters.
    static bool IsOpenableAddress(std::string_view address);

    // Opens a web or store address; false when it is refused or nothing could start.
    static bool OpenAddress(std::string_view address);
    // Opens an existing folder, given by its absolute path, in the file manager.
    static bool OpenFolder(const std::string& absolutePath);

    // The last request that was let through, for the driver and tests.
    static const std::string& LastOpened();
    // Tests and headless runs replace the launcher so that no program starts.
    static void SetLauncher(Launcher launcher);
    static void UseSystemLauncher();

private:
    static bool Launch(const std::string& target);
};
