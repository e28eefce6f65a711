// The catalogue is read once at start, and a mistake in it stops the
// service with a line that names the entry, instead of an ad the game
// would refuse at every request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/Catalogue.h"
#include "support/TempFolder.h"

namespace velmora::server {
namespace {

struct AppIdCase {
    const char* id;
    bool accepted;
};

class CatalogueAppIdTest : public ::testing::TestWithParam<AppIdCase> {};

TEST_P(CatalogueAppIdTest, AnAppIsKeptOnlyWithAStoreIdTheGameCanOpen) {
    const AppIdCase& c = GetParam();
    // Inside velmora::server the plain name testing finds velmora::testing, which is why
    // GoogleTest's own namespace is written with a leading ::.
    testing::TempFolder folder;
    // The entry's picture has to be in place, so that the id is the only thing that differs
    // between an accepted and a refused catalogue.
    std::filesystem::copy_file(std::string(VELMORA_TEST_CATALOGUES) + "/full/one.png", folder.Path() + "/one.png");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Load reads it.
    std::ofstream(folder.Path() + "/catalogue.json")
        << R"({"apps": [{"id": ")" << c.id << R"(", "title": "One", "picture": "one.png"}]})";
    if (c.accepted) {
        const Catalogue catalogue = Catalogue::Load(folder.Path());
        const std::vector<const PromotedApp*> shown = catalogue.AppsFor("com.example.requester");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->id, c.id);
    } else {
        try {
            Catalogue::Load(folder.Path());
            // FAIL returns from the test and throws nothing, so the handler below sees only what
            // Load throws.
            FAIL() << c.id << " was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.id), std::string::npos) << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, CatalogueAppIdTest,
                         ::testing::Values(AppIdCase{"com.example.one", true}, AppIdCase{"com.example_two.App3", true},
                                           AppIdCase{"com.example-one", false}, AppIdCase{"com/example", false},
                                           AppIdCase{"com.example one", false}));

TEST(CatalogueAppIdTest, AStoreIdOverAHundredAndTwentyEightBytesIsRefused) {
    testing::TempFolder folder;
    std::filesystem::copy_file(std::string(VELMORA_TEST_CATALOGUES) + "/full/one.png", folder.Path() + "/one.png");
    // Both sides of the limit: 128 bytes load, 129 throw. Opening the file again empties it, so
    // the second round does not append to the first catalogue.
    for (const size_t length : {128u, 129u}) {
        const std::string id(length, 'a');
        std::ofstream(folder.Path() + "/catalogue.json")
            << R"({"apps": [{"id": ")" << id << R"(", "title": "Long", "picture": "one.png"}]})";
        if (length <= 128) {
            EXPECT_NO_THROW(Catalogue::Load(folder.Path()));
        } else {
            EXPECT_THROW(Catalogue::Load(folder.Path()), std::runtime_error);
        }
    }
}

}  // namespace
}  // namespace velmora::server
