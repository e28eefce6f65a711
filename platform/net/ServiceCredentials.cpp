/*
 * Stores the player's account as a small JSON object in the save folder and reads it back. Save
 * and Load share the file name and the three member names, so a change to one must be made in the
 * other.
 */
#include "platform/net/ServiceCredentials.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/save/AtomicFile.h"

namespace engine {

std::optional<ServiceCredentials> ServiceCredentials::Load(const std::string& saveFolder, const std::string& service) {
    const AtomicFile::ReadResult file = AtomicFile::Read(saveFolder + "/" + kFileName);
    if (file.status != AtomicFile::ReadStatus::Ok) return std::nullopt;
    // Parsing does not throw here; broken text gives a discarded value, which fails the is_object
    // test.
    const nlohmann::json root = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (!root.is_object()) return std::nullopt;
    ServiceCredentials credentials;
    // Pairs a field with its member name; one missing, empty or non-string member rejects the
    // whole file.
    for (auto [field, member] : {std::pair{&credentials.service, "service"}, std::pair{&credentials.player, "player"},
                                 std::pair{&credentials.token, "token"}}) {
        const auto found = root.find(member);
        if (found == root.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
            return std::nullopt;
        *field = found->get<std::string>();
    }
    if (credentials.service != service) return std::nullopt;
    return credentials;
}

bool ServiceCredentials::Save(const std::string& saveFolder, std::string& error) const {
    const std::string text = nlohmann::json{{"service", service}, {"player", player}, {"token", token}}.dump();
    const std::string path = saveFolder + "/" + kFileName;
    // AtomicFile creates the new file with mode 0600 before any byte is written.
    if (!AtomicFile::Replace(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "", error))
        return false;
    ::chmod(path.c_str(), 0600);
    return true;
}

}  // namespace engine
