#pragma once
// The player's sign-in to the game's service: the player id and the secret
// token the service gave when the player was created. Kept in a file of its
// own in the save folder ("service-account.json"), replaced atomically and
// readable by the user only (mode 0600). The file names the service it
// belongs to, so an account is never sent to another server.
#include <optional>
#include <string>

namespace engine {

struct ServiceCredentials {
    std::string service;  // the service address the account was made on
    std::string player;
    std::string token;

    static constexpr const char* kFileName = "service-account.json";

    // None when the file is missing, unreadable, malformed or for another service.
    static std::optional<ServiceCredentials> Load(const std::string& saveFolder, const std::string& service);
    bool Save(const std::string& saveFolder, std::string& error) const;
};

}  // namespace engine
