#pragma once
// The device's local notifications: schedule one for later, cancel one, or
// cancel every one of this app. The game talks only to the current service;
// which one that is belongs to the launch (the desktop's timers in a windowed
// run, an in-memory list in headless runs and tests).
#include <memory>
#include <vector>

#include "platform/notify/NotificationRequest.h"

namespace engine {

class NotificationService {
public:
    // What has been scheduled and not cancelled since, oldest first.
    struct Pending {
        int id = 0;
        NotificationRequest request;
    };

    virtual ~NotificationService() = default;

    // The id of the scheduled notification (never 0), or 0 when none was scheduled.
    virtual int Schedule(const NotificationRequest& request) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual const std::vector<Pending>& PendingNotifications() const = 0;

    // The service in use; an in-memory one until a launch installs another.
    static NotificationService& Current();
    // Installs a service; none puts the in-memory one back.
    static void Use(std::unique_ptr<NotificationService> service);
};

}  // namespace engine
