/*
 * Turns the JSON text of a service reply into typed values, or into nullopt as soon as a required
 * part is missing, of the wrong kind or out of range. The readers parse the body with Object, then
 * pull members out through Text, Whole, Id and List, which report every kind of failure the same
 * way, so a reader tests its optionals once and moves them into the result. Row, Profile,
 * AchievementRow and Picture each read one item and serve both as single values and as the entry
 * reader given to List. Nothing is kept between calls.
 */
#include "platform/net/ServiceAnswers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/net/DisplayName.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr size_t kMaxRewardedPictures = 30;  // a short sequence, each one a download
// Given to List as maxItems when the entry count has no limit of its own: no array can be longer,
// so the size test cannot fail.
constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

std::optional<json> Object(const std::string& body) {
    // The false turns exceptions off, so malformed or empty text comes back as a discarded value.
    // Text such as [1] parses but is refused as well, since it is not an object.
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// The pointer looks into object and is good only while that lives. A missing key gives null, but a
// key holding JSON null gives a real pointer, so callers that accept both test is_null too.
const json* Field(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> Text(const json& object, const char* key) {
    const json* value = Field(object, key);
    // The type is tested first because get would throw on a number. An empty string passes here;
    // Id is stricter.
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// A whole number that fits; a larger unsigned one would wrap into a negative.
std::optional<int64_t> Whole(const json& object, const char* key) {
    const json* value = Field(object, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative integers as unsigned, so 9223372036854775807 passes and
    // 9223372036854775808 is refused here. A number written as 5.0 is a float and already failed
    // the integer test.
    if (value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    return value->get<int64_t>();
}

// Printable ASCII without spaces: it goes into addresses, an Authorization
// header and the account file as it is, so a NUL, a line break or a space
// would cut it short or change the request.
bool IsToken(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (const char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

std::optional<std::string> Id(const json& object, const char* key, size_t maxBytes = ServiceAnswers::kMaxIdBytes) {
    std::optional<std::string> text = Text(object, key);
    if (!text || !IsToken(*text, maxBytes)) return std::nullopt;
    return text;
}

// Each entry of a list member read by read; one entry not understood, or
// more than maxItems of them, and the list is not understood.
template <typename T, typename Read>
std::optional<std::vector<T>> List(const json& object, const char* key, size_t maxItems, Read read) {
    // The count is checked before any entry is read, so an overlong list costs no copying. An
    // empty array gives an empty vector, while a missing one gives nullopt.
    const json* list = Field(object, key);
    if (!list || !list->is_array() || list->size() > maxItems) return std::nullopt;
    std::vector<T> items;
    for (const json& item : *list) {
        std::optional<T> value = read(item);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
    }
    return items;
}

std::optional<ServiceScoreRow> Row(const json& row) {
    if (!row.is_object()) return std::nullopt;
    std::optional<std::string> player = Id(row, "player");
    const std::optional<int64_t> score = Whole(row, "score");
    const std::optional<int64_t> rank = Whole(row, "rank");
    const std::optional<int64_t> time = Whole(row, "time");
    // Ranks count from 1 and times from 0, but a score may be negative. Every optional is tested
    // before the first is dereferenced or moved from.
    if (!player || !score || !rank || *rank < 1 || !time || *time < 0) return std::nullopt;
    return ServiceScoreRow{std::move(*player), *score, *rank, *time};
}

std::optional<ServiceProfile> Profile(const json& item) {
    if (!item.is_object()) return std::nullopt;
    std::optional<std::string> player = Id(item, "player");
    std::optional<std::string> name = Text(item, "name");
    // Through List, a single name that breaks the display name rule refuses the whole set of
    // profiles, not just its own entry.
    if (!player || !name || !IsValidDisplayName(*name)) return std::nullopt;
    return ServiceProfile{std::move(*player), std::move(*name)};
}

// completedAt is null (or left out) until the progress reached 100.
std::optional<ServiceAchievement> AchievementRow(const json& row) {
    if (!row.is_object()) return std::nullopt;
    std::optional<std::string> id = Id(row, "achievement");
    const json* progress = Field(row, "progress");
    if (!id || !progress || !progress->is_number()) return std::nullopt;
    const double value = progress->get<double>();
    // NaN would slip past both comparisons, each being false for it, so finiteness is tested on
    // its own. Fractions such as 62.5 are accepted, as are the ends 0 and 100.
    if (!std::isfinite(value) || value < 0 || value > 100) return std::nullopt;
    // Stays 0 when the answer gives no completion time; a time that is given but negative or not
    // whole refuses the row.
    int64_t completedAt = 0;
    const json* completed = Field(row, "completedAt");
    if (completed && !completed->is_null()) {
        const std::optional<int64_t> when = Whole(row, "completedAt");
        if (!when || *when < 0) return std::nullopt;
        completedAt = *when;
    }
    return ServiceAchievement{std::move(*id), value, completedAt};
}

// An address the game downloads as it is: printable, no spaces, bounded.
std::optional<std::string> Picture(const json& item) {
    // The order matters: get_ref throws on anything but a string, so the type test has to come
    // first. It lets IsToken look at the text without copying it.
    if (!item.is_string() || !IsToken(item.get_ref<const std::string&>(), ServiceAnswers::kMaxAddressBytes))
        return std::nullopt;
    return item.get<std::string>();
}

}  // namespace

std::optional<ServiceCredentials> ServiceAnswers::Account(const std::string& body, const std::string& service) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    std::optional<std::string> player = Id(*object, "player");
    std::optional<std::string> token = Id(*object, "token", kMaxTokenBytes);
    if (!player || !token) return std::nullopt;
    // The answer does not name its service; the caller's value is stored beside the id and token.
    return ServiceCredentials{service, std::move(*player), std::move(*token)};
}

std::optional<ServiceProfile> ServiceAnswers::Player(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    return Profile(*object);
}

std::optional<std::vector<ServiceProfile>> ServiceAnswers::Profiles(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    return List<ServiceProfile>(*object, "profiles", kMaxRows, Profile);
}

std::optional<ServicePage> ServiceAnswers::Page(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    std::optional<std::vector<ServiceScoreRow>> rows = List<ServiceScoreRow>(*object, "rows", kMaxRows, Row);
    if (!rows) return std::nullopt;
    // Board and span are optional: if absent or not text they become empty strings and the page
    // still counts.
    ServicePage page{Text(*object, "board").value_or(""), Text(*object, "span").value_or(""), std::move(*rows),
                     std::nullopt};
    const json* own = Field(*object, "own");
    // An absent or null own leaves the page without one, but an own that is present and malformed
    // refuses the page, even when all its rows were good.
    if (own && !own->is_null()) {
        page.own = Row(*own);
        if (!page.own) return std::nullopt;
    }
    return page;
}

std::optional<ServiceAchievement> ServiceAnswers::Achievement(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    return AchievementRow(*object);
}

std::optional<std::vector<ServiceAchievement>> ServiceAnswers::Achievements(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    return List<ServiceAchievement>(*object, "achievements", kAnyNumber, AchievementRow);
}

std::optional<ServiceCrossPromotion> ServiceAnswers::CrossPromotion(const std::string& body) {
    // This is a value, not nullopt, so the caller sees a successful call with an empty promotion.
    // A body of {} is different: it lacks the picture and is refused below.
    if (body.empty()) return ServiceCrossPromotion{};  // nothing to show
    if (body.size() > kMaxCrossPromotionBytes) return std::nullopt;
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    const json* ad = Field(*object, "ad");
    std::optional<std::string> picture = ad ? Picture(*ad) : std::nullopt;
    std::optional<std::string> app = Text(*object, "url");
    if (!picture || !app || !IsPlainPackageName(*app)) return std::nullopt;
    return ServiceCrossPromotion{std::move(*picture), std::move(*app)};
}

bool ServiceAnswers::IsPlainPackageName(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdBytes) return false;
    // Explicit ASCII ranges keep the result independent of the locale. For example, a.b_2 passes,
    // while a.b&c stops at the ampersand.
    for (const char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_') return false;
    }
    return true;
}

std::optional<ServiceRewarded> ServiceAnswers::Rewarded(const std::string& body) {
    const std::optional<json> object = Object(body);
    if (!object) return std::nullopt;
    const json* available = Field(*object, "available");
    if (!available || !available->is_boolean()) return std::nullopt;
    // When nothing is available the other members are not looked at, so they may be missing or
    // malformed.
    if (!available->get<bool>()) return ServiceRewarded{};
    // A length past what any creative lasts is no creative, and must not
    // wrap into a short one.
    const std::optional<int64_t> seconds = Whole(*object, "seconds");
    std::optional<std::vector<std::string>> pictures =
        List<std::string>(*object, "pictures", kMaxRewardedPictures, Picture);
    // The range test must precede the cast to int: 4294967297 would become 1 there on the usual
    // 32-bit int. 3600 seconds passes and 3601 does not, and an empty picture list is refused
    // although List accepts it.
    if (!seconds || *seconds < 1 || *seconds > kMaxRewardedSeconds || !pictures || pictures->empty())
        return std::nullopt;
    return ServiceRewarded{true, Text(*object, "title").value_or(""), static_cast<int>(*seconds),
                           std::move(*pictures)};
}

std::string ServiceAnswers::ErrorMessage(const std::string& body) {
    const std::optional<json> object = Object(body);
    const std::optional<std::string> message = object ? Text(*object, "error") : std::nullopt;
    if (!message) return {};
    std::string shown;
    // The cut counts bytes before escaping, so 120 unprintable bytes grow to 480 characters, plus
    // the three dots if more followed.
    for (const char c : message->substr(0, kMaxErrorBytes)) {
        // Without the cast a byte such as 0xC3 could be negative and print as ffffffc3. With it,
        // the two bytes C3 A9 become \xc3\xa9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += c;
            continue;
        }
        // Room for the backslash, the x, two digits and the closing NUL.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        shown += hex;
    }
    if (message->size() > kMaxErrorBytes) shown += "...";
    return shown;
}

}  // namespace engine
