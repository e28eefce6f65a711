#pragma once
// A static event: handlers attach in order and are called in that order.
// A handler may detach itself or any other while the event is being raised;
// a detached handler is never called again, and the others are neither
// skipped nor called twice. Handlers attached during a raise wait for the
// next one.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Attaches a handler on behalf of owner; Detach(owner) removes it.
    void Attach(const void* owner, Handler handler) {
        // While raising, the list must not move under the running handler.
        (raiseDepth > 0 ? pending : handlers).push_back(Entry{owner, std::move(handler), true});
    }

    // Removes every handler that owner attached.
    void Detach(const void* owner) {
        for (Entry& e : handlers)
            if (e.owner == owner) e.alive = false;
        for (Entry& e : pending)
            if (e.owner == owner) e.alive = false;
        if (raiseDepth == 0) Compact();
    }

    bool HasSubscribers() const {
        for (const auto* list : {&handlers, &pending})
            for (const Entry& e : *list)
                if (e.alive) return true;
        return false;
    }

    bool IsAttached(const void* owner) const {
        for (const auto* list : {&handlers, &pending})
            for (const Entry& e : *list)
                if (e.alive && e.owner == owner) return true;
        return false;
    }

    void Raise(Args... args) {
        const size_t count = handlers.size();
        ++raiseDepth;
        for (size_t i = 0; i < count; ++i) {
            if (handlers[i].alive) handlers[i].handler(args...);
        }
        if (--raiseDepth == 0) Compact();
    }

    void Clear() {
        for (Entry& e : handlers) e.alive = false;
        pending.clear();
        if (raiseDepth == 0) Compact();
    }

private:
    struct Entry {
        const void* owner;
        Handler handler;
        bool alive;
    };

    void Compact() {
        std::erase_if(handlers, [](const Entry& e) { return !e.alive; });
        for (Entry& e : pending)
            if (e.alive) handlers.push_back(std::move(e));
        pending.clear();
    }

    std::vector<Entry> handlers;
    std::vector<Entry> pending;
    int raiseDepth = 0;
};

}  // namespace engine
