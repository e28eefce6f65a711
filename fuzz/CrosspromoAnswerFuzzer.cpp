// The cross-promotion answer on any bytes: it must never crash, a body past
// the cap gives nothing, a store identifier that comes out is always a plain
// package name, and what comes out was in the body.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/CrosspromoAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const CrosspromoAnswer answer = CrosspromoAnswerReader::Read(body);
    if (size > CrosspromoAnswerReader::kMaxBodyBytes && (!answer.ad.empty() || !answer.url.empty())) std::abort();
    if (!answer.url.empty() && !CrosspromoAnswerReader::IsPlainPackageName(answer.url)) std::abort();
    // A JSON string can hold escapes, so a member may be shorter than its
    // text but never longer than the whole body.
    if (answer.ad.size() > size || answer.url.size() > size) std::abort();
    return 0;
}
