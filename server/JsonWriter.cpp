/*
 * Appends JSON text piece by piece, with two flags in place of a stack of open containers. Each
 * value method calls Separate first, which leaves out the comma right after an opening bracket or
 * a key. The End methods clear first because the closed container is itself a value of the one
 * around it. Nesting is not checked, so callers must balance Begin and End.
 */
#include "server/JsonWriter.h"

#include <charconv>

namespace velmora::server {

void JsonWriter::Separate() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!first) text += ',';
    first = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    text += '{';
    first = true;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text += '}';
    first = false;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    text += '[';
    first = true;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text += ']';
    first = false;
    return *this;
}

// String writes any comma and the quotes; afterKey then spares the value its comma. Key("a"),
// Int(1), Key("b"), Int(2) in an object give {"a":1,"b":2}.
JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    text += ':';
    afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    static const char* hex = "0123456789abcdef";
    Separate();
    text += '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20) {
            text += "\\u00";
            text += hex[byte >> 4];
            text += hex[byte & 15];
        } else {
            text += c;
        }
    }
    text += '"';
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    Separate();
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    text += "null";
    return *this;
}

}  // namespace velmora::server
