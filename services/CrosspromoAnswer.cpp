/*
 * Parses the answer without exceptions and reads its members through a type check, so bad input
 * ends as empty strings.
 */
#include "services/CrosspromoAnswer.h"

#include <nlohmann/json.hpp>

namespace {

std::string Member(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

bool CrosspromoAnswerReader::IsPlainPackageName(std::string_view id) {
    if (id.empty() || id.size() > kMaxPackageNameBytes) return false;
    for (const char c : id) {
        // Plain ASCII ranges keep the result independent of the locale and refuse bytes above 127.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_') return false;
    }
    return true;
}

CrosspromoAnswer CrosspromoAnswerReader::Read(std::string_view body) {
    if (body.empty() || body.size() > kMaxBodyBytes) return {};
    // With the last argument false, malformed text gives a discarded value instead of throwing.
    const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return {};
    CrosspromoAnswer answer{Member(value, "ad"), Member(value, "url")};
    if (!IsPlainPackageName(answer.url)) answer.url.clear();
    return answer;
}
