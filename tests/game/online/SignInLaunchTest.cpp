// The sign-in across launches of the real binary, against a real
// velmora-server on a loopback port (and one that is gone): the first
// launch's offer, the silent sign-in of a player who was signed in, and
// signing out for good. `settle` lets the game run until the service has
// answered, however long a loaded machine takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BinaryRun.h"
#include "HeadlessGame.h"
#include "support/ServiceUnderTest.h"

namespace {

using velmora::testing::ServiceUnderTest;
using velmora::testing::StoreKind;

class SignInLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        service = std::make_unique<ServiceUnderTest>(StoreKind::Sqlite, std::vector<std::string>{}, "game");
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "server log:\n" << service->Log();
    }

    // One launch on the shared save folder; its dumps.
    std::vector<nlohmann::json> Launch(const std::string& script) {
        const BinaryRun run = BinaryRun::Script(folder, script, "--service " + service->BaseUrl(), true);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run.Dumps();
    }

    std::unique_ptr<ServiceUnderTest> service;
    std::string folder = HeadlessGame::FreshFolder();
};

TEST_F(SignInLaunchTest, TheFirstLaunchOffersTheSignInOnceAndACancelledOneIsNotOfferedAgain) {
    const auto first = Launch("wait 6\nsettle\ndump\nclick ServiceSignInCancel\nsettle\ndump\n");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0]["social"]["dialog"].is_object()) << first[0]["social"];
    EXPECT_TRUE(first[0]["social"]["signingIn"].get<bool>());
    EXPECT_FALSE(first[1]["social"]["signedIn"].get<bool>());
    EXPECT_TRUE(first[1]["social"]["dialog"].is_null());

    const auto second = Launch("wait 6\nsettle\ndump\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0]["social"]["dialog"].is_null()) << "offered once only";
    EXPECT_FALSE(second[0]["social"]["signingIn"].get<bool>());
    EXPECT_FALSE(second[0]["social"]["signedIn"].get<bool>());
    EXPECT_EQ(second[0]["social"]["label"], "Sign in");
}

TEST_F(SignInLaunchTest, APlayerSignedInAtTheLastSaveIsSignedInSilentlyAndASignOutLastsToTheNextLaunch) {
    const auto first = Launch("wait 6\nsettle\nclick ServiceSignInOk\nsettle\ndump\n");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_TRUE(first[0]["social"]["signedIn"].get<bool>()) << first[0]["social"];
    const std::string player = first[0]["social"]["player"];

    const auto second = Launch("wait 6\nsettle\ndump\nclick SignInButton\ndump\n");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0]["social"]["signedIn"].get<bool>()) << second[0]["social"];
    EXPECT_EQ(second[0]["social"]["player"], player);
    EXPECT_TRUE(second[0]["social"]["dialog"].is_null());
    EXPECT_EQ(second[0]["social"]["label"], "Sign out");
    EXPECT_FALSE(second[1]["social"]["signedIn"].get<bool>());

    // Signed out at the end of the last launch: no sign-in by itself; the
    // button signs the same player in again.
    const auto third = Launch("wait 6\nsettle\ndump\nclick SignInButton\nsettle\ndump\n");
    ASSERT_EQ(third.size(), 2u);
    EXPECT_FALSE(third[0]["social"]["signedIn"].get<bool>());
    EXPECT_TRUE(third[1]["social"]["signedIn"].get<bool>());
    EXPECT_EQ(third[1]["social"]["player"], player);
}

TEST_F(SignInLaunchTest, WithTheServiceGoneTheFirstLaunchTriesOnceWithoutADialogAndPlaysOn) {
    const std::string gone = service->BaseUrl();
    service->Stop();
    const BinaryRun first = BinaryRun::Script(folder, "wait 5\nsettle\ndump\n", "--service " + gone, true);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_EQ(first.Dumps().size(), 1u);
    const nlohmann::json social = first.Dumps()[0]["social"];
    EXPECT_FALSE(social["signedIn"].get<bool>());
    EXPECT_FALSE(social["signingIn"].get<bool>());
    EXPECT_TRUE(social["dialog"].is_null()) << "no dialog for a service that is not there";
    EXPECT_EQ(first.Dumps()[0]["state"], "MAIN_MENU");

    const BinaryRun second = BinaryRun::Script(folder, "wait 5\ndump\n", "--service " + gone, true);
    ASSERT_EQ(second.Dumps().size(), 1u);
    EXPECT_FALSE(second.Dumps()[0]["social"]["signingIn"].get<bool>());
}

}  // namespace
