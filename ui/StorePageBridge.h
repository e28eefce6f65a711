#pragma once
// Opens an app's store page from its package identifier. On a phone this is
// the platform's store plugin; on the desktop the store's web page goes to
// the system's link handler. Only a plain package name (letters, digits,
// dots, underscores) is opened: an identifier that came from outside must
// not be able to make any other address.
#include <string>
#include <string_view>

class StorePageBridge {
public:
    static constexpr const char* kStorePageAddress = "https://play.google.com/store/apps/details?id=";

    // False when the identifier is refused or nothing could be opened.
    static bool OpenStorePage(std::string_view packageId);
    // The address that the identifier's page has, or empty when it is refused.
    static std::string StorePageAddress(std::string_view packageId);
};
