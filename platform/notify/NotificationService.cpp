/*
 * Holds the one current notification service, created on first use and replaced through Use.
 */
#include "platform/notify/NotificationService.h"

#include "platform/notify/InMemoryNotificationService.h"

namespace engine {

namespace {

std::unique_ptr<NotificationService>& Installed() {
    static std::unique_ptr<NotificationService> service = std::make_unique<InMemoryNotificationService>();
    return service;
}

}  // namespace

NotificationService& NotificationService::Current() { return *Installed(); }

void NotificationService::Use(std::unique_ptr<NotificationService> service) {
    // Assigning destroys the previous service, so references taken earlier from Current() become
    // invalid.
    Installed() = service ? std::move(service) : std::make_unique<InMemoryNotificationService>();
}

}  // namespace engine
