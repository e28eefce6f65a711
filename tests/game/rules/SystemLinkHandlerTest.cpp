// Links leave the game only as one argument of the desktop's opener, and
// only the kinds of address the game means to open get that far.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/SystemLinkHandler.h"

namespace {

// Swaps the real launcher for one that records each argument list, so no test opens anything on
// the desktop and a refused address shows as an empty record.
class SystemLinkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The launcher is shared by the whole program and this one holds a pointer to the fixture,
        // so TearDown must replace it before the fixture is destroyed.
        SystemLinkHandler::SetLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
    }
    void TearDown() override { SystemLinkHandler::UseSystemLauncher(); }

    std::vector<std::vector<std::string>> launches;
};

struct AddressCase {
    const char* address;
    bool opened;
};

// The scheme matches in any letter case, but a scheme with nothing after it, a space or a line
// break is refused.
const AddressCase kAddresses[] = {
    {"https://play.google.com/store/apps/details?id=com.tessaly.velmora", true},
    {"http://tessaly.games", true},
    {"market://details?id=com.tessaly.velmora", true},
    {"HTTPS://TESSALY.GAMES/", true},
    {"https://", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"--help", false},
    {"https://tessaly.games/$(reboot)", true},  // harmless: no shell ever reads it
    {"https://tessaly.games/ x", false},
    {"https://tessaly.games/\nsecond line", false},
    {"", false},
};

}  // namespace

TEST_F(SystemLinkHandlerTest, OnlyWebAndStoreAddressesReachTheOpenerAsOneArgument) {
    for (const AddressCase& c : kAddresses) {
        SCOPED_TRACE(c.address);
        // Each case must start from an empty record for the count of one to mean anything.
        launches.clear();
        EXPECT_EQ(SystemLinkHandler::OpenAddress(c.address), c.opened);
        if (c.opened) {
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(launches.empty());
        }
    }
}

TEST_F(SystemLinkHandlerTest, FoldersMustBeAbsoluteAndExist) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    EXPECT_TRUE(SystemLinkHandler::OpenFolder(folder.string()));
    ASSERT_EQ(launches.size(), 1u);
    // The opener gets the canonical path, so a temporary folder reached through a symbolic link
    // arrives resolved.
    EXPECT_EQ(launches[0][1], std::filesystem::canonical(folder).string());
    EXPECT_FALSE(SystemLinkHandler::OpenFolder("relative/folder"));
    EXPECT_FALSE(SystemLinkHandler::OpenFolder((folder / "velmora-no-such-folder-here").string()));
    // Still the one launch from above: neither refused folder got as far as the launcher.
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(SystemLinkHandlerTest, AMissingOpenerIsReportedAsNotOpened) {
    SystemLinkHandler::SetLauncher([](const std::vector<std::string>&) { return false; });
    // The address itself is acceptable, so the false can only come from the launcher.
    EXPECT_FALSE(SystemLinkHandler::OpenAddress("https://tessaly.games"));
}
