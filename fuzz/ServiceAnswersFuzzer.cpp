// The service client's readers on any answer. The first byte picks the
// reader (a digit in the kept corpus: 0 account, 1 player, 2 profiles,
// 3 page, 4 achievement, 5 achievements, 6 rewarded, 7 error message,
// 8 cross-promotion), the
// rest is the body. No reader may throw; what one accepts must keep the
// protocol's limits and say exactly what the body says (each field is
// compared with the body parsed again here, as JSON text, so a number that
// wrapped or a fraction read as whole shows), and an error message is one
// short printable line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/DisplayName.h"
#include "platform/net/ServiceAnswers.h"

namespace {

using engine::ServiceAnswers;
using nlohmann::json;

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// records the input as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Compares text because json's own equality treats 1 and 1.0 as equal, while their dumps differ.
bool Same(const json& value, const json& source) { return value.dump() == source.dump(); }

bool IsToken(const std::string& text, size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    // Bytes from 0x80 up are negative where char is signed and fail the first test; where it is
    // unsigned they fail the second.
    for (const char c : text)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

// A member missing from the source makes at() throw, and nothing here catches it, so a reader that
// accepts an incomplete row also stops the run. The score may have any sign; only rank and time
// have a lower limit.
void CheckRow(const engine::ServiceScoreRow& row, const json& source) {
    Require(IsToken(row.player, ServiceAnswers::kMaxIdBytes) && row.rank >= 1 && row.time >= 0);
    Require(Same(row.player, source.at("player")) && Same(row.score, source.at("score")) &&
            Same(row.rank, source.at("rank")) && Same(row.time, source.at("time")));
}

void CheckProfile(const engine::ServiceProfile& profile, const json& source) {
    Require(IsToken(profile.player, ServiceAnswers::kMaxIdBytes) && engine::IsValidDisplayName(profile.name));
    Require(Same(profile.player, source.at("player")) && Same(profile.name, source.at("name")));
}

void CheckAchievement(const engine::ServiceAchievement& row, const json& source) {
    Require(IsToken(row.achievement, ServiceAnswers::kMaxIdBytes) && Same(row.achievement, source.at("achievement")));
    // Compared as a number, not through Same, so a body may write 50 or 50.0 for a progress of 50.
    Require(row.progress >= 0 && row.progress <= 100 && source.at("progress").get<double>() == row.progress);
    // A missing completedAt and an explicit null both become null here, and both must be read as
    // 0.
    const json completed = source.value("completedAt", json(nullptr));
    Require(row.completedAt >= 0 && (completed.is_null() ? row.completedAt == 0 : Same(row.completedAt, completed)));
}

void CheckRewarded(const engine::ServiceRewarded& rewarded, const json& source) {
    Require(Same(rewarded.available, source.at("available")));
    // An unavailable answer needs no seconds or pictures in its body, so looking them up below
    // could throw.
    if (!rewarded.available) return;
    Require(rewarded.seconds >= 1 && rewarded.seconds <= ServiceAnswers::kMaxRewardedSeconds &&
            Same(rewarded.seconds, source.at("seconds")));
    Require(!rewarded.pictures.empty() && Same(rewarded.pictures, source.at("pictures")));
}

void CheckCrossPromotion(const engine::ServiceCrossPromotion& promotion, const std::string& body, const json& source) {
    // An empty body does not parse, so source has no members to look up; this case must leave
    // before the at() calls.
    if (body.empty()) return Require(promotion.ad.empty() && promotion.url.empty());
    Require(IsToken(promotion.ad, ServiceAnswers::kMaxAddressBytes) && Same(promotion.ad, source.at("ad")));
    Require(IsToken(promotion.url, ServiceAnswers::kMaxIdBytes) && Same(promotion.url, source.at("url")));
}

void CheckErrorMessage(const std::string& message) {
    // Allows four characters for each of kMaxErrorBytes bytes, plus three more.
    Require(message.size() <= ServiceAnswers::kMaxErrorBytes * 4 + 3);
    for (const char c : message) Require(c >= 0x20 && c < 0x7f);
}

void Read(unsigned reader, const std::string& body) {
    // With exceptions off, a body that is not JSON gives a discarded value. That is harmless when
    // the reader refuses it too; if the reader accepts it, the lookups throw.
    const json source = json::parse(body, nullptr, false);
    switch (reader) {
        case 0:
            if (const auto account = ServiceAnswers::Account(body, "https://service.example")) {
                Require(account->service == "https://service.example");
                Require(IsToken(account->player, ServiceAnswers::kMaxIdBytes) &&
                        IsToken(account->token, ServiceAnswers::kMaxTokenBytes));
                Require(Same(account->player, source.at("player")) && Same(account->token, source.at("token")));
            }
            break;
        case 1:
            if (const auto player = ServiceAnswers::Player(body)) CheckProfile(*player, source);
            break;
        case 2:
            if (const auto profiles = ServiceAnswers::Profiles(body)) {
                const json& list = source.at("profiles");
                // The sizes must be compared before the loop, because indexing a const json array
                // past its end is undefined.
                Require(profiles->size() <= ServiceAnswers::kMaxRows && profiles->size() == list.size());
                for (size_t i = 0; i < profiles->size(); ++i) CheckProfile((*profiles)[i], list[i]);
            }
            break;
        case 3:
            if (const auto page = ServiceAnswers::Page(body)) {
                const json& rows = source.at("rows");
                Require(page->rows.size() <= ServiceAnswers::kMaxRows && page->rows.size() == rows.size());
                for (size_t i = 0; i < page->rows.size(); ++i) CheckRow(page->rows[i], rows[i]);
                const json own = source.value("own", json(nullptr));
                // An absent own row and a null one mean the same: the page must hold none. Any
                // other value must have been read as a row.
                Require(page->own.has_value() == !own.is_null());
                if (page->own) CheckRow(*page->own, own);
            }
            break;
        case 4:
            if (const auto row = ServiceAnswers::Achievement(body)) CheckAchievement(*row, source);
            break;
        case 5:
            if (const auto list = ServiceAnswers::Achievements(body)) {
                const json& rows = source.at("achievements");
                Require(list->size() == rows.size());
                for (size_t i = 0; i < list->size(); ++i) CheckAchievement((*list)[i], rows[i]);
            }
            break;
        case 6:
            if (const auto rewarded = ServiceAnswers::Rewarded(body)) CheckRewarded(*rewarded, source);
            break;
        case 8:
            if (const auto promotion = ServiceAnswers::CrossPromotion(body)) CheckCrossPromotion(*promotion, body, source);
            break;
        // Only 7 gets here, as the selector is taken modulo 9. ErrorMessage has no refusal to test
        // for, so its text is checked for every body.
        default:
            CheckErrorMessage(ServiceAnswers::ErrorMessage(body));
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The digits 0 to 8 pick their own reader and other bytes wrap round: '9' gives 0 and 'A'
    // gives 17 % 9 = 8. The cast keeps bytes below '0' from going negative: byte 0 becomes 208 and
    // picks reader 1. An input of one byte tests the reader with an empty body.
    Read(static_cast<uint8_t>(data[0] - '0') % 9, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
