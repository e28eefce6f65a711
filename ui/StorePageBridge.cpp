/*
 * Checks the identifier, appends it to the store's web address and passes the result on; a refused
 * identifier becomes an empty address, which stops the opening.
 */
#include "ui/StorePageBridge.h"

#include "platform/net/ServiceAnswers.h"
#include "ui/SystemLinkHandler.h"

std::string StorePageBridge::StorePageAddress(std::string_view packageId) {
    if (!engine::ServiceAnswers::IsPlainPackageName(packageId)) return {};
    return std::string(kStorePageAddress) + std::string(packageId);
}

bool StorePageBridge::OpenStorePage(std::string_view packageId) {
    const std::string address = StorePageAddress(packageId);
    return !address.empty() && SystemLinkHandler::OpenAddress(address);
}
