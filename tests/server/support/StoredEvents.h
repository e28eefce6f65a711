#pragma once
// The analytics events a service on SQLite has stored, read straight from
// its database (read-only, beside the running server), in arrival order.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/ServiceUnderTest.h"

namespace velmora::testing {

struct StoredEvent {
    std::string name;
    std::map<std::string, std::string> params;
    int64_t time = 0;  // the game's Unix seconds when it was logged
    std::string session;
};

std::vector<StoredEvent> StoredEvents(const ServiceUnderTest& service);
std::vector<std::string> StoredEventNames(const ServiceUnderTest& service);

}  // namespace velmora::testing
