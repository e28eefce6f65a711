/*
 * Builds argument lists for busctl, systemctl and systemd-run and passes each to the injected
 * runner, which is the one way out to the system. Scheduling and both cancels first go through
 * SessionReady, which probes the session on first use and keeps the verdict for the life of the
 * object. A request joins the pending list once systemd-run has accepted it, and leaves it through
 * a cancel.
 */
#include "platform/notify/SystemdNotificationService.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

constexpr const char* kNotificationsBusName = "org.freedesktop.Notifications";
// The environment a notification needs to reach the desktop, passed on when
// the game has it (the user's systemd may have started without it).
constexpr const char* kSessionVariables[] = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"};

// The method name comes last, so a caller can append a signature and its values for a method that
// takes arguments.
std::vector<std::string> BusCall(const char* method) {
    return {"busctl", "--user", "call", "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method};
}

}  // namespace

SystemdNotificationService::SystemdNotificationService(std::string appName_, Runner runner, Notice notice_,
                                                       std::string notifySendPath)
    : appName(std::move(appName_)), run(std::move(runner)), notice(std::move(notice_)), notifySend(std::move(notifySendPath)) {
    // Calling an empty std::function throws, so a missing notice falls back to stderr.
    if (!notice) notice = [](const std::string& message) { std::cerr << message << "\n"; };
}

// A cancel may have probed the session silently before this, so told is kept apart from the
// verdict and the first call here still gives the notice.
bool SystemdNotificationService::Available() {
    if (!SessionReady() && !told) {
        told = true;
        notice(appName + ": reminders are not scheduled on this desktop: " + reason);
    }
    return SessionReady();
}

bool SystemdNotificationService::SessionReady() {
    // This tests whether the question was asked, not its answer: a stored no is kept too.
    if (!available) {
        reason = CheckSession();
        available = reason.empty();
    }
    return *available;
}

// Returns the first obstacle found, or an empty string for none, which SessionReady takes as a
// yes.
std::string SystemdNotificationService::CheckSession() {
    if (notifySend.empty()) return "notify-send is missing (Debian package libnotify-bin)";
    const ProgramResult systemd = run({"systemctl", "--user", "show-environment"});
    if (!systemd.started) return "systemctl is missing";
    if (systemd.exitCode != 0) return "there is no user systemd session";
    if (!NotificationServiceOnBus()) return "no notification service answers on the session bus";
    return {};
}

bool SystemdNotificationService::NotificationServiceOnBus() {
    std::vector<std::string> owner = BusCall("NameHasOwner");
    // "s" is the D-Bus signature for a single string argument.
    owner.insert(owner.end(), {"s", kNotificationsBusName});
    const ProgramResult owned = run(owner);
    if (owned.exitCode == 0 && owned.output.find("true") != std::string::npos) return true;
    // Many desktops start their notification service on the first message.
    const ProgramResult activatable = run(BusCall("ListActivatableNames"));
    return activatable.exitCode == 0 && activatable.output.find(kNotificationsBusName) != std::string::npos;
}

std::string SystemdNotificationService::UnitName(int id) const { return kUnitPrefix + std::to_string(id); }

std::vector<std::string> SystemdNotificationService::ScheduleCommand(int id, const NotificationRequest& request) const {
    // A delay of 0 or -5 becomes 1 second; 90 stays 90 and gives --on-active=90s.
    const int64_t delay = std::max<int64_t>(1, request.delaySeconds);
    // --collect unloads the unit even after a failure, which frees its name. Without AccuracySec
    // systemd may fire a timer up to a minute late.
    std::vector<std::string> argv = {"systemd-run",
                                     "--user",
                                     "--quiet",
                                     "--collect",
                                     "--unit=" + UnitName(id),
                                     "--on-active=" + std::to_string(delay) + "s",
                                     "--timer-property=AccuracySec=1s"};
    for (const char* name : kSessionVariables)
        if (const char* value = std::getenv(name); value && *value)
            argv.push_back(std::string("--setenv=") + name + "=" + value);
    // "--" ends the options of both programs: a text can never be read as one.
    argv.insert(argv.end(), {"--", notifySend, "--app-name=" + appName, "--icon=applications-games", "--",
                             request.title, request.subtitle});
    return argv;
}

// Returns 0 when nothing was scheduled; real ids start at 1. A failed run still uses up its id.
int SystemdNotificationService::Schedule(const NotificationRequest& request) {
    if (!Available() || request.title.empty()) return 0;
    const int id = nextId++;
    const ProgramResult result = run(ScheduleCommand(id, request));
    if (result.exitCode != 0) return 0;
    pending.push_back({id, request});
    return id;
}

// Cancelling is quiet: it comes at every start, reminders on or off.
void SystemdNotificationService::Cancel(int id) {
    // 0 is what a failed Schedule returned, so callers may pass it on unchecked.
    if (id == 0 || !SessionReady()) return;
    run({"systemctl", "--user", "stop", "--quiet", UnitName(id) + ".timer"});
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
}

// With no shell involved, systemctl itself matches the * against the loaded units.
void SystemdNotificationService::CancelAll() {
    if (!SessionReady()) return;
    // Also the reminders an earlier run of the game left behind.
    run({"systemctl", "--user", "stop", "--quiet", std::string(kUnitPrefix) + "*.timer"});
    pending.clear();
}

}  // namespace engine
