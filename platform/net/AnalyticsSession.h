#pragma once
// The game's analytics on its own service. Events are queued as they are
// logged and sent in batches to the service's event route. The queue is
// kept in a file of the save folder too, so that events logged offline (or
// while the service is down) go out at a later frame or launch; past its
// bound the oldest events are dropped. The service knows events by name.
//
// Nothing is taken before StartSession. Update, once a frame, sends a batch
// when one is due and writes the file when the queue changed (not more
// often than kStoreIntervalSeconds, so a burst of events costs one write);
// Store writes it at once (the game leaving or quitting).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ServiceClient.h"

namespace engine {

class AnalyticsSession {
public:
    using Params = std::map<std::string, std::string>;

    static constexpr size_t kDefaultMaxQueuedEvents = 1000;
    // The service takes at most 100 events and 64 KB a request.
    static constexpr size_t kMaxEventsPerBatch = 100;
    static constexpr size_t kMaxBatchBytes = 48 * 1024;
    // What the service accepts of one event; more is cut before it is queued,
    // so that one long value can never get a whole batch refused.
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr size_t kMaxParams = 16;
    static constexpr size_t kMaxValueBytes = 256;
    // A queue file longer than this is no queue of ours (1,000 events of the
    // longest kind are about 700 KB); it is set aside unread.
    static constexpr size_t kMaxQueueFileBytes = 2 * 1024 * 1024;
    static constexpr double kBatchGatherSeconds = 2.0;  // events this close together go in one batch
    static constexpr double kStoreIntervalSeconds = 2.0;
    static constexpr double kFirstRetrySeconds = 5.0;  // after a failed send, doubling up to the last
    static constexpr double kLastRetrySeconds = 60.0;

    // queueFile: where unsent events are kept between launches.
    AnalyticsSession(ServiceClient& service, std::string queueFile, size_t maxQueuedEvents = kDefaultMaxQueuedEvents);
    ~AnalyticsSession();
    AnalyticsSession(const AnalyticsSession&) = delete;
    AnalyticsSession& operator=(const AnalyticsSession&) = delete;

    // Whether the session says on stderr what it does (off in the game).
    void SetLogging(bool enabled) { logging = enabled; }
    // Reads what an earlier launch left unsent and opens a session; events
    // are taken only from now on. A second call changes nothing.
    void StartSession(const std::string& applicationKey, bool loggingEnabled);
    bool Started() const { return started; }

    void LogEvent(const std::string& name, const Params& params, int64_t unixNow);
    // A timed event is logged when it starts and again, with its "seconds",
    // when it ends; an end without a start is ignored.
    void LogTimedEvent(const std::string& name, int64_t unixNow);
    void EndTimedEvent(const std::string& name, int64_t unixNow);

    void Update(double nowSeconds);
    void Store();
    // The next Update tries at once and the wait between tries starts
    // short again (the game came back: the network may have too).
    void RetrySoon();

    // The events not yet accepted by the service, oldest first.
    const std::deque<ServiceEvent>& Pending() const { return queue; }
    bool Sending() const { return sendingCount > 0; }
    const std::string& SessionId() const { return session; }
    const std::string& QueueFile() const { return queueFile; }

private:
    void Load();
    void SetAside(const std::string& reason);
    void DropOldest();
    void Send();
    void Sent(const ServiceResult<Nothing>& result);
    void Log(const std::string& line) const;

    ServiceClient& service;
    std::string queueFile;
    size_t maxQueued;
    std::deque<ServiceEvent> queue;
    std::map<std::string, int64_t> timedStarts;
    std::string applicationKey;
    std::string session;
    bool started = false;
    bool logging = false;
    bool dirty = false;
    bool storeFailureReported = false;
    bool anonymous = false;  // the player's token was refused: events go without it
    size_t sendingCount = 0;  // events of the batch in flight: the queue's first ones
    double now = 0.0;
    double nextSendAt = 0.0;
    double nextStoreAt = 0.0;
    double retrySeconds = kFirstRetrySeconds;
    // A reply may arrive after the session is gone; it then finds this expired.
    std::shared_ptr<AnalyticsSession*> alive;
};

}  // namespace engine
