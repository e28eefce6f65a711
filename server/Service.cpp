/*
 * Gives routes their common request handling: bearer sign-in, per-player limits, JSON answers and
 * a clock that can be shifted. Helpers that return an optional have already written the error
 * answer when they come back empty, so the route only has to return. Sign-in splits the token,
 * compares the hash of its secret with the stored one and then asks the player's limiter.
 */
#include "server/Service.h"

#include "server/Tokens.h"

namespace velmora::server {

namespace {

int64_t RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Colon and brackets are let through for ports and IPv6 literals, as in [::1]:8787.
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    for (const char c : host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
            return false;
    return true;
}

}  // namespace

// The clock offset is worked out once, so the service's clock starts at the given second and then
// runs at the real pace: a clock of 1000 at real time 5000 gives -4000.
Service::Service(Store& store, Catalogue catalogue, double addressRate, double playerRate,
                 std::optional<int64_t> clock, bool tls)
    : store(store),
      catalogue(std::move(catalogue)),
      addressLimiter(addressRate, addressRate * 2),
      playerLimiter(playerRate, playerRate * 2),
      clockOffset(clock ? *clock - RealNow() : 0),
      tls(tls) {}

int64_t Service::Now() const { return RealNow() + clockOffset; }

std::optional<std::string> Service::SignedIn(const httplib::Request& request, httplib::Response& response) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header.starts_with(kBearer)) {
        Fail(response, 401, "sign-in needed");
        return std::nullopt;
    }
    const std::optional<TokenParts> parts = Tokens::Split(header.substr(kBearer.size()));
    // The hash is compared even when the player is unknown, so that an
    // unknown id answers as fast as a wrong secret.
    const std::string presented = Tokens::Hash(parts ? parts->secret : std::string());
    const std::optional<std::string> stored = parts ? store.TokenHash(parts->player) : std::nullopt;
    // A missing hash is replaced by a string as long as the presented one; the test of stored
    // below refuses the request whatever this comparison says.
    const bool matches = Tokens::SameHash(presented, stored.value_or(std::string(presented.size(), '0')));
    if (!parts || !stored || !matches) {
        Fail(response, 401, "sign-in needed");
        return std::nullopt;
    }
    // Asked only after the secret matched, so requests with a wrong secret don't use up the
    // player's allowance.
    if (!playerLimiter.Allow(parts->player)) {
        Fail(response, 429, "too many requests");
        return std::nullopt;
    }
    return parts->player;
}

std::optional<std::string> Service::OptionalSignIn(const httplib::Request& request, httplib::Response& response) {
    // Callers must tell the empty id (no header) from an empty optional (already answered); a
    // header that is present but wrong is still refused.
    if (!request.has_header("Authorization")) return std::string();
    return SignedIn(request, response);
}

std::string Service::BaseUrl(const httplib::Request& request) const {
    std::string host = request.get_header_value("Host");
    // The header is the client's own text and goes into addresses handed out, so a host with a
    // slash, quote or space is replaced.
    if (!IsPlainHost(host)) host = "127.0.0.1";
    return std::string(tls ? "https://" : "http://") + host;
}

void Service::Reply(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Service::Fail(httplib::Response& response, int status, const std::string& message) {
    Reply(response, status, {{"error", message}});
}

std::optional<nlohmann::json> Service::BodyObject(const httplib::Request& request, httplib::Response& response) {
    // The false turns off exceptions: a syntax error gives a discarded value, answered with 400
    // just like an array or a bare number.
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Fail(response, 400, "the body is not a JSON object");
        return std::nullopt;
    }
    return body;
}

}  // namespace velmora::server
