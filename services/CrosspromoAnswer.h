#pragma once
// Reads the cross-promotion service's answer: a flat JSON object with two
// strings, "ad" (the picture's address) and "url" (the promoted app's store
// identifier). A member that is missing or not a string counts as empty,
// and so does a store identifier that is not a plain package name (letters,
// digits, dots and underscores), which would otherwise reach the store
// bridge and the link handler. A body longer than kMaxBodyBytes, or one
// that is not a JSON object, gives an empty answer.
#include <cstddef>
#include <string>
#include <string_view>

struct CrosspromoAnswer {
    std::string ad;
    std::string url;
    bool Complete() const { return !ad.empty() && !url.empty(); }
};

class CrosspromoAnswerReader {
public:
    static constexpr size_t kMaxBodyBytes = 16 * 1024;
    // Longer store identifiers are no package name anyone publishes.
    static constexpr size_t kMaxPackageNameBytes = 255;

    static CrosspromoAnswer Read(std::string_view body);
    static bool IsPlainPackageName(std::string_view id);
};
