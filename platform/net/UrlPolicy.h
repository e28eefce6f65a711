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
};

}  // namespace engine
