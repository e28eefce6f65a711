/*
 * Checks that the picture exists under an absolute path, then has SystemLinkHandler open the
 * folder around it.
 */
#include "ui/ShareSheet.h"

#include <filesystem>

#include "ui/SystemLinkHandler.h"

bool ShareSheet::Open() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path image(imagePath);
    if (!image.is_absolute() || !fs::is_regular_file(image, ec)) return false;
    return SystemLinkHandler::OpenFolder(image.parent_path().string());
}
