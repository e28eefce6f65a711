#include "ui/StorePageBridge.h"

#include "services/CrosspromoAnswer.h"
#include "ui/SystemLinkHandler.h"

std::string StorePageBridge::StorePageAddress(std::string_view packageId) {
    if (!CrosspromoAnswerReader::IsPlainPackageName(packageId)) return {};
    return std::string(kStorePageAddress) + std::string(packageId);
}

bool StorePageBridge::OpenStorePage(std::string_view packageId) {
    const std::string address = StorePageAddress(packageId);
    return !address.empty() && SystemLinkHandler::OpenAddress(address);
}
