#pragma once
// Which addresses the game may talk to: https everywhere, plain http only to
// this machine (127.0.0.0/8, ::1, localhost), so that a token never crosses
// a network in clear text.
#include <string>

#include "platform/net/HttpTypes.h"

namespace engine {

class UrlPolicy {
public:
    // Ok when the request may go out, else Insecure or BadUrl.
    static HttpStatus Check(const std::string& url);
    static bool IsLoopbackHost(const std::string& host);
    // True when the address names this machine; such a request never goes
    // through a proxy (a plain-http one would leave the machine in clear).
    static bool IsLoopbackUrl(const std::string& url);
};

}  // namespace engine
