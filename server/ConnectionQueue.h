#pragma once
// The server's threads and the connections waiting for one. A connection
// is kept for many requests and holds its thread between them, so the
// queue also tells how long the first connection behind the kept ones has
// waited: once that is longer than a player should wait, each answer asks
// its client to close (TakeTurns), and the client comes back behind those
// already waiting. Without that, a few busy players would hold every
// thread until their connections reach the limit of requests one may
// carry. A shorter wait is let be: a new connection costs a handshake.
#include <httplib.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace velmora::server {

// When the connections came that wait for a thread, oldest first.
class ConnectionWaits {
public:
    using Clock = std::chrono::steady_clock;
    void Arrived();
    void Taken();
    // Whether the oldest one has waited longer than the limit.
    bool Overdue(Clock::duration limit) const;

private:
    mutable std::mutex mutex;
    std::deque<Clock::time_point> arrivals;
};

class ConnectionQueue : public httplib::TaskQueue {
public:
    // waits: shared with the answers, which may outlive the queue.
    ConnectionQueue(size_t threads, std::shared_ptr<ConnectionWaits> waits);

    void enqueue(std::function<void()> connection) override;
    void shutdown() override { threads.shutdown(); }

    // Marks an answer to end its connection when another has waited longer
    // than longestWait.
    static void TakeTurns(const ConnectionWaits& waits, ConnectionWaits::Clock::duration longestWait,
                          httplib::Response& response);

private:
    httplib::ThreadPool threads;
    std::shared_ptr<ConnectionWaits> waits;
};

}  // namespace velmora::server
