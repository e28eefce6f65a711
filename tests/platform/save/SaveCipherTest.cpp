/*
 * Seals a short text and checks that only the same password and unaltered bytes open it again. The
 * tests patch bytes at fixed places: a header that starts with four letters and a version byte,
 * then a 24 byte nonce, then the encrypted text, with the tag at the end. A change of that layout
 * has to be followed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/save/SaveCipher.h"

using engine::SaveCipher;
using engine::SaveOpenError;

namespace {

const std::string kPassword(128, 'p');
const std::vector<uint8_t> kPlain = {'c', 'o', 'i', 'n', 's', '=', '4', '2'};

// The error starts as None, so a refusal that gives no reason fails the caller's comparison as
// well.
SaveOpenError OpenError(const SaveCipher& cipher, const std::vector<uint8_t>& sealed) {
    SaveOpenError error = SaveOpenError::None;
    EXPECT_FALSE(cipher.Open(sealed, error).has_value());
    return error;
}

}  // namespace

TEST(SaveCipher, OpensWhatItSealedAndNeverShowsThePlainText) {
    const SaveCipher cipher(kPassword);
    const std::vector<uint8_t> sealed = cipher.Seal(kPlain);
    EXPECT_EQ(std::string(sealed.begin(), sealed.begin() + 4), "VSAV");
    EXPECT_EQ(std::search(sealed.begin(), sealed.end(), kPlain.begin(), kPlain.end()), sealed.end());

    // Starts with a wrong value to show that a successful Open resets it.
    SaveOpenError error = SaveOpenError::NotAuthentic;
    const auto plain = cipher.Open(sealed, error);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, kPlain);
    EXPECT_EQ(error, SaveOpenError::None);
}

TEST(SaveCipher, EveryWriteUsesAFreshNonce) {
    const SaveCipher cipher(kPassword);
    // Password and text are the same, so only the nonce can make the two results differ.
    const std::vector<uint8_t> a = cipher.Seal(kPlain), b = cipher.Seal(kPlain);
    ASSERT_EQ(a.size(), b.size());
    const size_t nonceAt = SaveCipher::kHeaderBytes;
    EXPECT_NE(std::vector<uint8_t>(a.begin() + nonceAt, a.begin() + nonceAt + 24),
              std::vector<uint8_t>(b.begin() + nonceAt, b.begin() + nonceAt + 24));
    EXPECT_NE(a, b);
}

TEST(SaveCipher, RefusesAnythingItDidNotSealUnchanged) {
    const SaveCipher cipher(kPassword);
    const std::vector<uint8_t> sealed = cipher.Seal(kPlain);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        SaveOpenError expected;
    };
    // Eight bytes cannot hold nonce and tag, which is told from the length. One byte less than the
    // whole is still long enough, so only authentication finds that cut.
    std::vector<Case> cases = {
        {"empty", {}, SaveOpenError::TooShort},
        {"header only", std::vector<uint8_t>(sealed.begin(), sealed.begin() + 8), SaveOpenError::TooShort},
        {"cut before the tag ends", std::vector<uint8_t>(sealed.begin(), sealed.end() - 1),
         SaveOpenError::NotAuthentic},
    };
    Case magic{"other magic", sealed, SaveOpenError::NotASaveFile};
    // Magic and version get errors of their own, although the rest of the file is intact, so
    // callers can tell a foreign file from a damaged one.
    magic.bytes[0] = 'X';
    Case version{"other version", sealed, SaveOpenError::UnknownVersion};
    version.bytes[4] = 2;
    Case body{"one bit of the text flipped", sealed, SaveOpenError::NotAuthentic};
    body.bytes[SaveCipher::kHeaderBytes + 24] ^= 1;
    Case nonce{"one bit of the nonce flipped", sealed, SaveOpenError::NotAuthentic};
    // The nonce is not secret, but changing it must still be noticed.
    nonce.bytes[SaveCipher::kHeaderBytes] ^= 0x80;
    cases.insert(cases.end(), {magic, version, body, nonce});

    for (const Case& c : cases) EXPECT_EQ(OpenError(cipher, c.bytes), c.expected) << c.name;
}

TEST(SaveCipher, AnotherPasswordCannotOpenTheFile) {
    const std::vector<uint8_t> sealed = SaveCipher(kPassword).Seal(kPlain);
    std::string other = kPassword;
    other.back() = 'q';
    // A wrong password gives the same error as altered bytes; the two cannot be told apart.
    EXPECT_EQ(OpenError(SaveCipher(other), sealed), SaveOpenError::NotAuthentic);
}
