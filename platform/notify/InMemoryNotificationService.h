#pragma once
// Keeps scheduled notifications in a list and shows none: for headless runs,
// where nobody is at the desktop, and for tests, which read the list.
#include "platform/notify/NotificationService.h"

namespace engine {

class InMemoryNotificationService : public NotificationService {
public:
    int Schedule(const NotificationRequest& request) override;
    void Cancel(int id) override;
    void CancelAll() override;
    const std::vector<Pending>& PendingNotifications() const override { return pending; }

private:
    std::vector<Pending> pending;
    int nextId = 1;
};

}  // namespace engine
