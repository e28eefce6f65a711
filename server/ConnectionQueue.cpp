/*
 * Keeps a list of arrival times in step with the thread pool's queue: enqueue adds one, the
 * wrapped job removes the oldest when a thread starts it, and TakeTurns compares the oldest one
 * left with the limit.
 */
#include "server/ConnectionQueue.h"

#include <utility>

namespace velmora::server {

void ConnectionWaits::Arrived() {
    const std::lock_guard lock(mutex);
    arrivals.push_back(Clock::now());
}

// The pool takes its connections in the order they came.
void ConnectionWaits::Taken() {
    const std::lock_guard lock(mutex);
    if (!arrivals.empty()) arrivals.pop_front();
}

bool ConnectionWaits::Overdue(Clock::duration limit) const {
    const std::lock_guard lock(mutex);
    return !arrivals.empty() && Clock::now() - arrivals.front() > limit;
}

ConnectionQueue::ConnectionQueue(size_t threadCount, std::shared_ptr<ConnectionWaits> connectionWaits)
    : threads(threadCount), waits(std::move(connectionWaits)) {}

void ConnectionQueue::enqueue(std::function<void()> connection) {
    // Recorded before the pool gets the job. The other way round, a thread could call Taken on an
    // empty list and leave this arrival behind to look overdue.
    waits->Arrived();
    threads.enqueue([waits = waits, connection = std::move(connection)] {
        waits->Taken();
        connection();
    });
}

void ConnectionQueue::TakeTurns(const ConnectionWaits& waits, ConnectionWaits::Clock::duration longestWait,
                                httplib::Response& response) {
    if (waits.Overdue(longestWait)) response.set_header("Connection", "close");
}

}  // namespace velmora::server
