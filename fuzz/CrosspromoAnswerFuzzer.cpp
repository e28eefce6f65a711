// The cross-promotion answer on any bytes: it must never crash, a body past
// the cap gives nothing, a store identifier that comes out is always a plain
// package name, and what comes out was in the body.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/net/ServiceAnswers.h"

using engine::ServiceAnswers;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::ServiceCrossPromotion> answer = ServiceAnswers::CrossPromotion(body);
    if (!answer) return 0;
    if (size > ServiceAnswers::kMaxCrossPromotionBytes) std::abort();
    // An empty body is the one answer with nothing in it; any other has both.
    if (answer->ad.empty() != answer->url.empty() || answer->ad.empty() != body.empty()) std::abort();
    if (!answer->url.empty() && !ServiceAnswers::IsPlainPackageName(answer->url)) std::abort();
    // A JSON string can hold escapes, so a member may be shorter than its
    // text but never longer than the whole body.
    if (answer->ad.size() > size || answer->url.size() > size) std::abort();
    return 0;
}
