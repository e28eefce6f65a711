/*
 * Keeps notifications in a vector in the order they were scheduled, until they are cancelled.
 */
#include "platform/notify/InMemoryNotificationService.h"

#include <algorithm>

namespace engine {

int InMemoryNotificationService::Schedule(const NotificationRequest& request) {
    // Ids start at 1 and are not reused after a cancel.
    const int id = nextId++;
    pending.push_back({id, request});
    return id;
}

void InMemoryNotificationService::Cancel(int id) {
    std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
}

void InMemoryNotificationService::CancelAll() { pending.clear(); }

}  // namespace engine
