#pragma once
// Everything a route needs: the store, the catalogue, the rate limits and
// the service's clock, with the helpers every route shares (JSON answers,
// sign-in by bearer token).
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/Catalogue.h"
#include "server/RateLimiter.h"
#include "server/Store.h"

namespace velmora::server {

constexpr size_t kMaxBodyBytes = 64 * 1024;
constexpr int kMaxRows = 100;
constexpr size_t kMaxIdsPerRequest = 100;

class Service {
public:
    Service(Store& store, Catalogue catalogue, double addressRate, double playerRate, std::optional<int64_t> clock,
            bool tls);

    Store& GetStore() { return store; }
    const Catalogue& GetCatalogue() const { return catalogue; }
    int64_t Now() const;  // Unix seconds on the service's clock
    bool AllowAddress(const std::string& address) { return addressLimiter.Allow(address); }

    // The signed-in player of a request, or none after answering 401 or 429.
    std::optional<std::string> SignedIn(const httplib::Request& request, httplib::Response& response);
    // Like SignedIn, but a request without credentials is fine (empty id).
    std::optional<std::string> OptionalSignIn(const httplib::Request& request, httplib::Response& response);

    // The scheme and host the client reached us by, for addresses we hand out.
    std::string BaseUrl(const httplib::Request& request) const;

    static void Reply(httplib::Response& response, int status, const nlohmann::json& body);
    static void Fail(httplib::Response& response, int status, const std::string& message);
    // The request's body as a JSON object, or none after answering 400.
    static std::optional<nlohmann::json> BodyObject(const httplib::Request& request, httplib::Response& response);

private:
    Store& store;
    const Catalogue catalogue;
    RateLimiter addressLimiter;
    RateLimiter playerLimiter;
    const int64_t clockOffset;
    const bool tls;
};

void AddPlayerRoutes(httplib::Server& server, Service& service);
void AddBoardRoutes(httplib::Server& server, Service& service);
void AddAchievementRoutes(httplib::Server& server, Service& service);
void AddEventRoutes(httplib::Server& server, Service& service);
void AddAdRoutes(httplib::Server& server, Service& service);
void AddPageRoutes(httplib::Server& server, Service& service);

}  // namespace velmora::server
