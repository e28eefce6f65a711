#pragma once
// The game's one connection to its online service for this launch: the HTTP
// client, polled once a frame with the engine, and the service's client on
// it, pointed at the launch's service address (--service, else the
// configured one; without one the game is offline and every call fails at
// once). It lives on the loading scene's objects that are kept across the
// scene change, like the managers, but it is ready at creation, so boot
// does not wait for it.
#include <memory>

#include "app/frame/GenericSingleton.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServiceClient.h"

class OnlineService : public GenericSingleton<OnlineService> {
public:
    void Init() override;

    engine::ServiceClient& Client() { return *client; }
    engine::HttpClient& Http() { return *http; }
    // Requests out whose answers the game has not been handed yet.
    bool Busy() const { return http && http->InFlight() > 0; }

private:
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<engine::ServiceClient> client;
};
