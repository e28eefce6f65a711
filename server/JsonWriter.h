#pragma once
// Writes JSON text straight into a string, for the answers sent most often
// (a page of 100 rows): building them as nlohmann::json values first cost
// half of the server's time per page, in allocations for every row and key.
// Keys are written in the order given; the other answers' writer puts them
// in sorted order, and the callers here give them so too.
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::server {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);  // UTF-8; quotes, backslashes and control bytes escaped
    JsonWriter& Int(int64_t value);
    JsonWriter& Null();
    const std::string& Text() const { return text; }
    std::string Take() { return std::move(text); }

private:
    void Separate();  // a comma before every value of an array or member after the first

    std::string text;
    bool first = true;  // no value yet in the innermost object or array
    bool afterKey = false;
};

}  // namespace velmora::server
