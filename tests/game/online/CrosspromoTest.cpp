// The cross-promotion picture against a real velmora-server: asked for with
// the app and the screen size when the main scene is ready, never shown on
// the first launch, shown over the main menu on a later one, fitted to the
// canvas, at most once in 120 seconds (unless the clock was set back), only
// from the main menu; its tap opens the promoted app's store page, its close
// button and the back key close it. Answers the real service never gives
// (a body without a store id, an unsafe one, an oversized one) come from a
// small stand-in service of the test's own.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AdsMenuFlow.h"
#include "HeadlessGame.h"
#include "app/frame/LaunchOptions.h"
#include "app/frame/Manager.h"
#include "data/DataManager.h"
#include "device/HelperManager.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "support/ServiceUnderTest.h"
#include "ui/StorePageBridge.h"
#include "ui/SystemLinkHandler.h"
#include "ui/UIManager.h"

namespace {

constexpr int kSecond = 60;
constexpr int64_t kStart = 1'800'000'000;

// A service of the test's own that answers /ads/ with a fixed body ("@BASE@"
// in it becomes its own address) and serves one picture, counting what it
// was asked.
class StandInService {
public:
    explicit StandInService(std::string body, std::string picture = std::string(64, 'x'))
        : body(std::move(body)), picture(std::move(picture)) {
        server.Get("/ads/", [this](const httplib::Request&, httplib::Response& response) {
            ++answers;
            response.set_content(this->body, "application/json");
        });
        server.Get("/ads/pictures/promo.png", [this](const httplib::Request&, httplib::Response& response) {
            ++pictures;
            response.set_content(this->picture, "image/png");
        });
        port = server.bind_to_any_port("127.0.0.1");
        for (size_t at = this->body.find("@BASE@"); at != std::string::npos; at = this->body.find("@BASE@"))
            this->body.replace(at, 6, BaseUrl());
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~StandInService() {
        server.stop();
        thread.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    std::string body;
    std::string picture;  // what /ads/pictures/promo.png serves
    std::atomic<int> answers{0}, pictures{0};

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

class CrosspromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchOptions::Get() = LaunchOptions{};
        engine::HttpClient::SetAnswerByNextFrame(true);
        HelperManager::SetUnixTimeOverride(kStart);
        SystemLinkHandler::SetLauncher([](const std::vector<std::string>&) { return true; });
        folder = HeadlessGame::FreshFolder();
    }
    void TearDown() override {
        game.reset();
        engine::HttpClient::SetAnswerByNextFrame(false);
        LaunchOptions::Get() = LaunchOptions{};
        HelperManager::SetUnixTimeOverride(0);
        SystemLinkHandler::SetLauncher({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void StartService(const std::string& catalogue = "ads") {
        service = std::make_unique<velmora::testing::ServiceUnderTest>(velmora::testing::StoreKind::Sqlite,
                                                                       std::vector<std::string>{}, catalogue);
        LaunchOptions::Get().serviceUrl = service->BaseUrl();
    }

    // One launch of the game on the test's save folder, until the main
    // menu's managers are ready and the cross-promotion fetch has ended.
    ::testing::AssertionResult Launch(int width = 540, int height = 960) {
        game.reset();
        game.emplace(7, folder);
        engine::Application::SetScreenSize(width, height);
        game->Launch();
        const bool ready = game->StepUntil(
            [] {
                return Manager::HasInstance() && Manager::Instance().allLocalManagersInitialized &&
                       AdManager::Instance().CrosspromoFetches() > 0 && !AdManager::Instance().managerStates[1];
            },
            20 * kSecond);
        if (!ready) return ::testing::AssertionFailure() << "no main menu with a finished fetch";
        game->Step(kSecond + 10);  // the transition overlay fades away
        return ::testing::AssertionSuccess();
    }

    // A first launch, then the launch under test.
    ::testing::AssertionResult LaunchAgain() {
        if (auto first = Launch(); !first) return first;
        if (Shown()) return ::testing::AssertionFailure() << "shown on the first launch";
        return Launch();
    }

    AdManager& Ads() { return AdManager::Instance(); }
    UIManager& Ui() { return UIManager::Instance(); }
    bool Shown() { return Ui().CrosspromoMenuShowing(); }
    GAMESTATE& State() { return GlobalManager::Instance().gameState; }

    // Fetches again from the state given, at the time given; whether it showed.
    bool FetchAgainAt(int64_t now, GAMESTATE state) {
        HelperManager::SetUnixTimeOverride(now);
        State() = state;
        Ads().CacheCrosspromoAd();
        game->StepUntil([&] { return !Ads().managerStates[1]; }, 3 * kSecond);
        game->Step(2);
        return Shown();
    }

    void Tap(engine::Vector2 at) {
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Down, 0, at});
        game->Step();
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Up, 0, at});
        game->Step();
    }
    ::testing::AssertionResult Click(const std::string& name) {
        std::string why;
        const std::optional<engine::Vector2> at = engine::ui::LocateButton(name, why);
        if (!at) return ::testing::AssertionFailure() << name << ": " << why;
        Tap(*at);
        return ::testing::AssertionSuccess();
    }
    void Back() {
        engine::Input::Get().PushKeyDown(engine::Key::Back);
        engine::Input::Get().PushKeyUp(engine::Key::Back);
        game->Step();
    }
    int Count(const std::string& name) { return CountEvents(LaunchEvents(service.get(), [this] { game->Step(); }), name); }
    // The parameters of the last event of that name.
    std::map<std::string, std::string> ParamsOfLast(const std::string& name) {
        std::map<std::string, std::string> params;
        for (const velmora::testing::StoredEvent& event : LaunchEvents(service.get(), [this] { game->Step(); }))
            if (event.name == name) params = event.params;
        return params;
    }

    std::string folder;
    std::optional<HeadlessGame> game;
    std::unique_ptr<velmora::testing::ServiceUnderTest> service;
};

TEST_F(CrosspromoTest, TheFirstLaunchFetchesTheAdButNeverShowsIt) {
    StartService();
    ASSERT_TRUE(Launch());
    EXPECT_TRUE(Ads().IsCrosspromoAdAvailable()) << Ads().LastCrosspromoOutcome();
    EXPECT_EQ(Ads().GetCrosspromoAd().url, "com.example.sunrise");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DataManager::Instance().GetPreviousCrosspromoAdTime(), 0);
}

TEST_F(CrosspromoTest, ALaterLaunchShowsThePictureFittedOverTheMainMenuAndItsTapOpensTheStorePage) {
    StartService();
    ASSERT_TRUE(LaunchAgain());
    ASSERT_TRUE(Shown()) << Ads().LastCrosspromoOutcome();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "the panel does not change the state";
    EXPECT_EQ(DataManager::Instance().GetPreviousCrosspromoAdTime(), kStart);
    EXPECT_EQ(Count("Crosspromo_Ad_Show"), 1);
    const std::map<std::string, std::string> shown = ParamsOfLast("Crosspromo_Ad_Show");
    EXPECT_EQ(shown.count("Ad") ? shown.at("Ad") : "", service->BaseUrl() + "/ads/pictures/promo.png");
    EXPECT_EQ(shown.count("Url") ? shown.at("Url") : "", "com.example.sunrise");
    // 270 x 480 on the 1080-unit-wide canvas that scales by width.
    EXPECT_EQ(Ui().crosspromoAdImageRect->sizeDelta, engine::Vector2(918.0f, 1632.0f));
    EXPECT_EQ(Ui().crosspromoAdImage->texture->Width(), 270);

    ASSERT_TRUE(Click("CrosspromoAdImage"));
    EXPECT_EQ(SystemLinkHandler::LastOpened(), StorePageBridge::StorePageAddress("com.example.sunrise"));
    EXPECT_TRUE(Shown()) << "the panel stays open after the tap";
    EXPECT_EQ(Count("Crosspromo_Ad_Clicked"), 1);

    Back();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU) << "the back key closed the panel and nothing else";
    EXPECT_EQ(Count("Crosspromo_Ad_Close"), 1);
}

TEST_F(CrosspromoTest, TheCloseButtonClosesThePanel) {
    StartService();
    ASSERT_TRUE(LaunchAgain());
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Click("CrosspromoCloseButton"));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
}

TEST_F(CrosspromoTest, ItShowsOnlyFromTheMainMenuAndNotAgainWithin120SecondsUnlessTheClockWentBack) {
    StartService();
    ASSERT_TRUE(LaunchAgain());
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(Click("CrosspromoCloseButton"));
    struct Case {
        const char* what;
        int64_t now;
        GAMESTATE state;
        bool shows;
    };
    // Each case after the one before; a case that shows moves the stored time to its now.
    const Case cases[] = {
        {"119 s later", kStart + 119, GAMESTATE::MAIN_MENU, false},
        {"120 s later, in a run", kStart + 120, GAMESTATE::PLAYING, false},
        {"120 s later, in the game-end menu", kStart + 120, GAMESTATE::GAMEEND_MENU, false},
        {"120 s later, the main menu coming back", kStart + 120, GAMESTATE::LOADING_MAIN_MENU, true},
        {"a second after that", kStart + 121, GAMESTATE::MAIN_MENU, false},
        {"the clock set back an hour", kStart + 120 - 3600, GAMESTATE::MAIN_MENU, true},
        {"a second after that", kStart + 121 - 3600, GAMESTATE::MAIN_MENU, false},
        // The stored time is not earlier than now: counted as a clock set back.
        {"the clock set back to the stored second", kStart + 120 - 3600, GAMESTATE::MAIN_MENU, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t before = DataManager::Instance().GetPreviousCrosspromoAdTime();
        EXPECT_EQ(FetchAgainAt(c.now, c.state), c.shows);
        EXPECT_EQ(DataManager::Instance().GetPreviousCrosspromoAdTime(), c.shows ? c.now : before);
        if (Shown()) Ui().OnCrosspromoAdCloseClicked();
        State() = GAMESTATE::MAIN_MENU;
    }
}

TEST_F(CrosspromoTest, TheRequestNamesTheAppAndTheScreenSizeInPixels) {
    StartService();
    ASSERT_TRUE(Launch(1080, 1920));
    EXPECT_EQ(Ads().LastCrosspromoRequest(),
              service->BaseUrl() + "/ads/?id=com.tessaly.velmora&w=1080&h=1920&p=2&v=2");
    EXPECT_TRUE(Ads().IsCrosspromoAdAvailable()) << "the service took the request: " << Ads().LastCrosspromoOutcome();
}

TEST_F(CrosspromoTest, APictureLargerThanTheCapIsNeverShown) {
    StartService("large-picture");
    ASSERT_TRUE(LaunchAgain());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Ads().GetCrosspromoAd().image, nullptr);
    EXPECT_FALSE(Ads().IsCrosspromoAdAvailable());
    EXPECT_NE(Ads().LastCrosspromoOutcome().find("2100 x 40"), std::string::npos) << Ads().LastCrosspromoOutcome();
    EXPECT_EQ(DataManager::Instance().GetPreviousCrosspromoAdTime(), 0);
}

TEST_F(CrosspromoTest, AnAnswerWithoutAPlainStoreIdFetchesNoPictureAndShowsNothing) {
    const std::string picture = "\"ad\":\"@BASE@/ads/pictures/promo.png\"";
    const std::string bodies[] = {
        "{" + picture + "}",
        "{" + picture + ",\"url\":\"\"}",
        "{" + picture + ",\"url\":\"com.example/../../etc\"}",
        "{" + picture + ",\"url\":\"javascript:alert(1)\"}",
        "{" + picture + ",\"url\":42}",
        "{" + picture + ",\"url\":\"com.example.fine\",\"pad\":\"" + std::string(17 * 1024, 'p') + "\"}",
        "[" + picture + "]",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.substr(0, 80));
        StandInService stand(body);
        LaunchOptions::Get().serviceUrl = stand.BaseUrl();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(LaunchAgain());
        EXPECT_EQ(stand.answers, 2);
        EXPECT_EQ(stand.pictures, 0);
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Ads().IsCrosspromoAdAvailable());
        EXPECT_FALSE(Ads().managerStates[1]) << "a later fetch may try again";
        game.reset();
    }
}

// A complete answer whose picture may not be fetched (an address that is
// neither https nor loopback) or may not be shown (past the byte cap, or
// neither PNG nor JPEG): no panel, and a later fetch may try again.
TEST_F(CrosspromoTest, APictureFromAnUnsafeAddressOrOfAnotherKindIsNeverShown) {
    struct Case {
        const char* what;
        std::string ad, picture;
        int pictures;  // fetched from the stand-in over both launches
        const char* outcomeHas;
    };
    const std::string promo = "@BASE@/ads/pictures/promo.png";
    const std::string png(reinterpret_cast<const char*>("\x89PNG\r\n\x1a\n"), 8);
    const Case cases[] = {
        {"plain http to another host", "http://ads.example.org/ads/pictures/promo.png", "", 0, "insecure address"},
        {"another scheme", "ftp://127.0.0.1/ads/pictures/promo.png", "", 0, "bad address"},
        {"neither PNG nor JPEG", promo, std::string(64, 'x'), 2, "neither PNG nor JPEG"},
        {"past 4 MB", promo, png + std::string(4 * 1024 * 1024, 'p'), 2, "answer too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInService stand("{\"ad\":\"" + c.ad + "\",\"url\":\"com.example.fine\"}", c.picture);
        LaunchOptions::Get().serviceUrl = stand.BaseUrl();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(LaunchAgain());
        EXPECT_EQ(stand.answers, 2);
        EXPECT_EQ(stand.pictures, c.pictures);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Ads().GetCrosspromoAd().image, nullptr);
        EXPECT_NE(Ads().LastCrosspromoOutcome().find(c.outcomeHas), std::string::npos) << Ads().LastCrosspromoOutcome();
        EXPECT_FALSE(Ads().managerStates[1]) << "a later fetch may try again";
        game.reset();
    }
}

}  // namespace
