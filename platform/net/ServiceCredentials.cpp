#include "platform/net/ServiceCredentials.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/net/ServiceAnswers.h"
#include "platform/save/AtomicFile.h"

namespace engine {

std::optional<ServiceCredentials> ServiceCredentials::Load(const std::string& saveFolder, const std::string& service) {
    const AtomicFile::ReadResult file = AtomicFile::Read(saveFolder + "/" + kFileName);
    if (file.status != AtomicFile::ReadStatus::Ok) return std::nullopt;
    const std::string text(file.bytes.begin(), file.bytes.end());
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return std::nullopt;
    const auto madeOn = root.find("service");
    if (madeOn == root.end() || !madeOn->is_string() || madeOn->get_ref<const std::string&>() != service)
        return std::nullopt;
    // The id and token by the rule of the answer that made them: a damaged
    // or edited file must not put a line break or a space into a request.
    return ServiceAnswers::Account(text, service);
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
