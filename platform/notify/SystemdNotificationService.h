#pragma once
// Local notifications on a Linux desktop: each one is a transient timer of
// the user's systemd that, when it runs out, shows the notification through
// the desktop's notification service (notify-send, from libnotify-bin). The
// timers belong to the user's session, not to the game, so a reminder still
// appears after the game has closed. Every program is started with its
// arguments as a list; nothing goes through a shell.
//
// Without a user systemd, notify-send or a notification service on the
// session bus, the service says so once and schedules nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/NotificationService.h"
#include "platform/notify/ProgramRunner.h"

namespace engine {

class SystemdNotificationService : public NotificationService {
public:
    using Runner = std::function<ProgramResult(const std::vector<std::string>& argv)>;
    using Notice = std::function<void(const std::string& message)>;

    // Unit names start with the prefix; one app's reminders share it.
    static constexpr const char* kUnitPrefix = "velmora-reminder-";

    // appName is what the desktop shows as the sender.
    explicit SystemdNotificationService(std::string appName, Runner runner = RunProgram, Notice notice = {},
                                        std::string notifySendPath = FindProgramOnPath("notify-send"));

    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    const std::vector<Pending>& PendingNotifications() const override { return pending; }

    // Asks the session once whether reminders can be shown; the answer is
    // kept, and a no is said once.
    bool Available();
    // Why not, when Available() is false.
    const std::string& UnavailableReason() const { return reason; }

    // The command that schedules one notification.
    std::vector<std::string> ScheduleCommand(int id, const NotificationRequest& request) const;

private:
    bool SessionReady();
    std::string CheckSession();
    bool NotificationServiceOnBus();
    std::string UnitName(int id) const;

    std::string appName;
    Runner run;
    Notice notice;
    std::string notifySend;
    std::optional<bool> available;
    bool told = false;
    std::string reason;
    std::vector<Pending> pending;
    int nextId = 1;
};

}  // namespace engine
