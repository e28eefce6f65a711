/*
 * Turns a web address or a folder path into one run of the desktop's opener. Both public openers
 * validate first and then meet in Launch, which records the target and calls whichever launcher is
 * current. The launcher, the last target and the list of child processes are process-wide statics
 * without locking, so calls belong on one thread. In a browser build the default launcher only
 * returns false.
 */
#include "ui/SystemLinkHandler.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

constexpr const char* kOpener = "xdg-open";

#ifndef __EMSCRIPTEN__
extern "C" char** environ;

std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// The opener returns quickly; collect it so that no zombie stays behind.
void ReapFinishedChildren() {
    // waitpid gives 0 while a child still runs, its pid once it has ended and -1 when it cannot be
    // waited for; the last two results drop it from the list.
    std::erase_if(Children(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnDetached(const std::vector<std::string>& args) {
    ReapFinishedChildren();
    // These pointers borrow the strings in args, which outlive the spawn call; the closing null
    // marks the end of the array.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter is not the game's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) return false;
    Children().push_back(pid);
    return true;
}

#else
// A browser opens links itself (the page's start sets its launcher).
bool SpawnDetached(const std::vector<std::string>&) { return false; }
#endif

SystemLinkHandler::Launcher& CurrentLauncher() {
    static SystemLinkHandler::Launcher launcher = SpawnDetached;
    return launcher;
}

std::string& LastTarget() {
    static std::string last;
    return last;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool SystemLinkHandler::IsOpenableAddress(std::string_view address) {
    constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};
    const auto scheme = std::find_if(std::begin(kSchemes), std::end(kSchemes),
                                     [&](std::string_view s) { return StartsWithNoCase(address, s); });
    if (scheme == std::end(kSchemes) || address.size() == scheme->size()) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool SystemLinkHandler::OpenAddress(std::string_view address) {
    if (!IsOpenableAddress(address)) return false;
    return Launch(std::string(address));
}

bool SystemLinkHandler::OpenFolder(const std::string& absolutePath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(absolutePath);
    if (!path.is_absolute() || !fs::is_directory(path, ec)) return false;
    // Resolves links and ".." so that the opener gets the folder's real path; a folder that
    // vanished since the check ends here.
    const fs::path resolved = fs::canonical(path, ec);
    if (ec) return false;
    // An absolute path begins with '/', so the opener can never read it as an option.
    return Launch(resolved.string());
}

bool SystemLinkHandler::Launch(const std::string& target) {
    // Recorded before the start is tried, so LastOpened also names a target whose launch failed.
    LastTarget() = target;
    // Calling an empty std::function throws; testing it first turns that case into false.
    return CurrentLauncher() && CurrentLauncher()({kOpener, target});
}

const std::string& SystemLinkHandler::LastOpened() { return LastTarget(); }

void SystemLinkHandler::SetLauncher(Launcher launcher) { CurrentLauncher() = std::move(launcher); }

void SystemLinkHandler::UseSystemLauncher() { CurrentLauncher() = SpawnDetached; }
