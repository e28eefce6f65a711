// The cross-promotion's rules that need no booted game: the request
// address, the store identifiers that may reach the store bridge, and the
// picture's fitted size. (The service's answer is read by the service
// client's reader, tested with it.)
#include <gtest/gtest.h>

#include <string>

#include "app/frame/GameConfig.h"
#include "app/frame/LaunchOptions.h"
#include "platform/net/ServiceAnswers.h"
#include "ui/StorePageBridge.h"
#include "ui/UIManager.h"

namespace {

// The launch options are one object shared by the whole process, and each test here writes its
// service address into them. Resetting them to a default-constructed value after each test, failed
// or not, keeps one test's address from leaking into the next.
class CrosspromoAddress : public ::testing::Test {
protected:
    void TearDown() override { LaunchOptions::Get() = LaunchOptions{}; }
};

TEST_F(CrosspromoAddress, NamesTheAppTheScreenSizeAndTheFixedParametersInOrder) {
    const std::string app = GameConfig::GAME_BUNDLE_IDENTIFIER();
    for (const char* service : {"https://play.example.org", "https://play.example.org/", "http://127.0.0.1:8787"}) {
        SCOPED_TRACE(service);
        LaunchOptions::Get().serviceUrl = service;
        std::string base = service;
        if (base.back() == '/') base.pop_back();
        EXPECT_EQ(GameConfig::SERVER_CROSSPROMO_AD_URL(), base + "/ads/");
        EXPECT_EQ(GameConfig::GET_CROSSPROMO_URL(1080, 1920), base + "/ads/?id=" + app + "&w=1080&h=1920&p=2&v=2");
    }
}

TEST_F(CrosspromoAddress, IsEmptyWhenTheGamePlaysOffline) {
    LaunchOptions::Get().serviceUrl.clear();
    EXPECT_EQ(GameConfig::GET_CROSSPROMO_URL(1080, 1920), "");
}

TEST(CrosspromoStoreId, OnlyAPlainPackageNameReachesTheStoreBridge) {
    struct Case {
        std::string id;
        bool plain;
    };
    // The lengths 128 and 129 pin the limit from both sides. The entry with an embedded NUL passes
    // its length of 12 explicitly; built from the bare literal, the string would end at "com.ex"
    // and count as plain.
    const Case cases[] = {
        {"com.example.two", true},
        {"Com_Example.App2", true},
        {"a", true},
        {std::string(128, 'a'), true},
        {std::string(129, 'a'), false},
        {"", false},
        {"com.example/../two", false},
        {"com.example two", false},
        {"com.example-two", false},
        {"market://details?id=x", false},
        {"https://evil.example", false},
        {"com.example;rm", false},
        {"com.exämple", false},
        {std::string("com.ex\0ample", 12), false},
        {"com.example\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(engine::ServiceAnswers::IsPlainPackageName(c.id), c.plain);
        // The bridge must give an empty address for the same names the check refuses, so a caller
        // that skips the check still opens no page for them.
        EXPECT_EQ(StorePageBridge::StorePageAddress(c.id).empty(), !c.plain);
    }
    EXPECT_EQ(StorePageBridge::StorePageAddress("com.example.two"),
              "https://play.google.com/store/apps/details?id=com.example.two");
}

TEST(CrosspromoPicture, FillsThe85PercentShareAlongTheSideTheCanvasScalesByAndNeverLeavesTheCanvas) {
    struct Case {
        const char* what;
        engine::Vector2 picture, canvas;
        bool landscape, byWidth;
        engine::Vector2 size;
    };
    // By height, 85% of 1920 is 1632, and a 500 by 1000 picture is then 816 wide. By width, 333 by
    // 777 would become 918 by 2142, taller than the canvas, so the height is held at 1920 and the
    // width follows as 822.86, cut to 822. In landscape the width leads although byWidth is false:
    // 85% of 3413 gives 2901. An empty picture must give zero rather than divide by its size.
    const Case cases[] = {
        {"portrait canvas by height", {500, 1000}, {1080, 1920}, false, false, {816, 1632}},
        {"portrait canvas by width", {500, 1000}, {1080, 1920}, false, true, {918, 1836}},
        {"a wide picture by width", {1000, 500}, {1080, 1920}, false, true, {918, 459}},
        {"uneven sizes round down", {333, 777}, {1080, 1920}, false, false, {699, 1632}},
        {"a landscape window", {1000, 500}, {3413, 1920}, true, false, {2901, 1450}},
        // Where the rule would run the picture off the canvas, it keeps to the canvas.
        {"a tall picture by width", {333, 777}, {1080, 1920}, false, true, {822, 1920}},
        {"a tall picture in a landscape window", {500, 1000}, {3413, 1920}, true, false, {960, 1920}},
        {"no picture", {0, 0}, {1080, 1920}, false, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UIManager::CrosspromoAdImageSize(c.picture.x, c.picture.y, c.canvas, c.landscape, c.byWidth),
                  c.size);
    }
}

}  // namespace
