/*
 * Splits an address into scheme, host and user, then judges it by those parts alone. Only one of
 * the two Parse functions is built: the browser's own URL reader under Emscripten, libcurl's
 * elsewhere. Check and IsLoopbackUrl both take their parts from Parse and hand the host to
 * IsLoopbackHost. Nothing is kept between calls, and no host name is looked up.
 */
#include "platform/net/UrlPolicy.h"

#include <arpa/inet.h>

#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>
#else
#include "platform/net/CurlLibrary.h"
#endif

namespace engine {

namespace {

// The parts of an address the policy looks at; ok false if it is no address.
struct UrlParts {
    bool ok = false;
    std::string scheme, host, user;
};

#ifdef __EMSCRIPTEN__
// The browser reads addresses by its own rules, the ones its requests
// follow. Hands back "scheme\nhost\nuser" (host as the browser writes it,
// an IPv6 one in brackets), or nothing.
EM_JS(char*, VelmoraUrlParts, (const char* address), {
    var url;
    try { url = new URL(UTF8ToString(address)); } catch (e) { return 0; }
    var text = url.protocol.replace(/:$/, '') + '\n' + url.hostname + '\n' + url.username + url.password;
    var size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

UrlParts Parse(const std::string& url) {
    UrlParts parts;
    char* text = VelmoraUrlParts(url.c_str());
    if (!text) return parts;
    const std::string all(text);
    std::free(text);
    // With no user, "https\nexample.com\n" has its breaks at 5 and 17, which gives "https",
    // "example.com" and an empty user.
    const size_t first = all.find('\n'), second = all.find('\n', first + 1);
    parts.ok = true;
    parts.scheme = all.substr(0, first);
    parts.host = all.substr(first + 1, second - first - 1);
    parts.user = all.substr(second + 1);
    return parts;
}
#else
struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { Curl().free(text); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // libcurl reports an absent part as an error, so an address without a user comes back as an
    // empty string, which Check relies on.
    if (Curl().url_get(url, part, &text, 0) != CURLUE_OK) return {};
    std::unique_ptr<char, TextDeleter> owned(text);
    return text;
}

UrlParts Parse(const std::string& url) {
    UrlParts parts;
    // Without libcurl no address can be read, so Check answers BadUrl for every one.
    if (!Curl().loaded) return parts;
    std::unique_ptr<CURLU, UrlDeleter> parsed(Curl().url());
    // Flags of 0 let libcurl guess nothing: an address without a scheme is refused.
    if (!parsed || Curl().url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return parts;
    parts.ok = true;
    parts.scheme = Part(parsed.get(), CURLUPART_SCHEME);
    parts.host = Part(parsed.get(), CURLUPART_HOST);
    parts.user = Part(parsed.get(), CURLUPART_USER);
    return parts;
}
#endif

}  // namespace

bool UrlPolicy::IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    // inet_pton takes no brackets, so "[::1]" is tried as "::1".
    const std::string bare = host.size() > 2 && host.front() == '[' && host.back() == ']'
                                 ? host.substr(1, host.size() - 2)
                                 : host;
    in6_addr v6{};
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool UrlPolicy::IsLoopbackUrl(const std::string& url) {
    const UrlParts parts = Parse(url);
    return parts.ok && IsLoopbackHost(parts.host);
}

HttpStatus UrlPolicy::Check(const std::string& url) {
    const UrlParts parts = Parse(url);
    if (!parts.ok || parts.host.empty()) return HttpStatus::BadUrl;
    if (!parts.user.empty()) return HttpStatus::BadUrl;  // no credentials in addresses
    if (parts.scheme == "https") return HttpStatus::Ok;
    if (parts.scheme == "http") return IsLoopbackHost(parts.host) ? HttpStatus::Ok : HttpStatus::Insecure;
    return HttpStatus::BadUrl;
}

}  // namespace engine
