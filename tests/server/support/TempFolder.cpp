/*
 * Creates a uniquely named folder and deletes it with its owner.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace velmora::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempFolder::~TempFolder() {
    // Failures land here instead of being thrown from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace velmora::testing
