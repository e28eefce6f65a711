#pragma once
// The service's answers read into the client's values. A reader gives a
// value only when the answer is what the service promises: every field the
// game relies on present and of its kind, numbers whole where they count
// and within their ranges, no more rows than a page holds, names as the
// name rule allows, and ids and tokens that travel unchanged in an address,
// a header and the account file. Anything else is an answer not understood
// (none), which the caller reports as a failed call, rather than a row with
// an empty player or a score that wrapped. No reader throws.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ServiceClient.h"

namespace engine {

class ServiceAnswers {
public:
    static constexpr size_t kMaxRows = 100;        // a page's rows, and profiles per call
    static constexpr size_t kMaxIdBytes = 128;     // player, board and achievement ids
    static constexpr size_t kMaxTokenBytes = 512;
    static constexpr size_t kMaxAddressBytes = 2048;  // of a picture the service points at
    static constexpr int kMaxRewardedSeconds = 3600;
    static constexpr size_t kMaxErrorBytes = 120;  // of the service's own message, in the log
    static constexpr size_t kMaxCrossPromotionBytes = 16 * 1024;  // the whole answer

    // POST /v1/players: the new account, tied to the service that made it.
    static std::optional<ServiceCredentials> Account(const std::string& body, const std::string& service);
    // GET /v1/players/me and a rename: the player's id and name.
    static std::optional<ServiceProfile> Player(const std::string& body);
    static std::optional<std::vector<ServiceProfile>> Profiles(const std::string& body);
    static std::optional<ServicePage> Page(const std::string& body);
    static std::optional<ServiceAchievement> Achievement(const std::string& body);
    static std::optional<std::vector<ServiceAchievement>> Achievements(const std::string& body);
    // GET /ads/: an empty body is nothing to show; else both the picture's
    // address and the promoted app's store id, which must be a plain package
    // name, in a body of at most kMaxCrossPromotionBytes.
    static std::optional<ServiceCrossPromotion> CrossPromotion(const std::string& body);
    // Letters, digits, dots and underscores, at most kMaxIdBytes: a store id
    // from outside goes into the store's address and to the link handler as
    // it is, so it must not be able to make any other address.
    static bool IsPlainPackageName(std::string_view id);
    static std::optional<ServiceRewarded> Rewarded(const std::string& body);
    // What a failed call's body says, fit for one log line: the "error" text
    // cut to kMaxErrorBytes, every byte that is not printable ASCII as \xNN;
    // empty when the body says nothing readable.
    static std::string ErrorMessage(const std::string& body);
};

}  // namespace engine
