// The account file is read back only as the service's answer was: an id and
// a token that travel unchanged in an address and an Authorization header.
// A damaged or hand-edited file is no account (the game then signs in
// afresh) rather than a header with a line break or a space in it.
#include "platform/net/ServiceCredentials.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

constexpr const char* kService = "http://127.0.0.1:8787";
constexpr const char* kPlayer = "0123456789abcdef01234567";
const std::string kToken = std::string(kPlayer) + "." + std::string(64, 'a');

class AccountFolder {
public:
    AccountFolder() {
        char pattern[] = "/tmp/velmora-account-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~AccountFolder() { std::filesystem::remove_all(path); }
    void Write(const std::string& text) const {
        std::ofstream(path + "/" + ServiceCredentials::kFileName, std::ios::binary) << text;
    }
    const std::string& Path() const { return path; }

private:
    std::string path;
};

std::string File(const std::string& player, const std::string& token, const std::string& service = kService) {
    return "{\"service\":\"" + service + "\",\"player\":\"" + player + "\",\"token\":\"" + token + "\"}";
}

TEST(ServiceCredentialsTest, OnlyAnIdAndATokenThatTravelUnchangedAreReadBack) {
    struct Case {
        const char* what;
        std::string file;
        bool loads;
    };
    const Case cases[] = {
        {"the file as saved", File(kPlayer, kToken), true},
        {"another service's account", File(kPlayer, kToken, "https://other.example"), false},
        {"a line break in the token", File(kPlayer, kToken + "\\r\\nX-Injected: yes"), false},
        {"a space in the token", File(kPlayer, "a " + kToken), false},
        {"a NUL in the token", File(kPlayer, kToken + "\\u0000tail"), false},
        {"a token past its length", File(kPlayer, std::string(600, 'a')), false},
        {"a line break in the player", File(std::string(kPlayer) + "\\n", kToken), false},
        {"a player past its length", File(std::string(200, 'a'), kToken), false},
        {"an empty token", File(kPlayer, ""), false},
        {"a number for a token", "{\"service\":\"" + std::string(kService) + "\",\"player\":\"" + kPlayer +
                                     "\",\"token\":5}", false},
        {"not JSON", "service=" + std::string(kService), false},
    };
    for (const Case& c : cases) {
        AccountFolder folder;
        folder.Write(c.file);
        const std::optional<ServiceCredentials> loaded = ServiceCredentials::Load(folder.Path(), kService);
        EXPECT_EQ(loaded.has_value(), c.loads) << c.what;
        if (loaded && c.loads) {
            EXPECT_EQ(loaded->player, kPlayer) << c.what;
            EXPECT_EQ(loaded->token, kToken) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
