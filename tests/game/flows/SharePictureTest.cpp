// Sharing the score from the game-end menu with the frames drawn into an
// offscreen window: the picture lands in the save folder as a PNG, and the
// desktop's share sheet opens the folder that holds it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AnalyticsLog.h"
#include "MenuFlow.h"
#include "tests/support/OffscreenWindowSuite.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "ui/SystemLinkHandler.h"

namespace {

class SharePictureTest : public OffscreenWindowSuite<MenuFlow> {
protected:
    void BeforeLaunch() override {
        ASSERT_NE(window, nullptr);
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game.eng, engine::Renderer::Mode::Draw);
        uiRenderer = std::make_unique<engine::ui::UiRenderer>(renderer.get());
    }

    void TearDown() override {
        SystemLinkHandler::UseSystemLauncher();
        MenuFlow::TearDown();
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> uiRenderer;
};

TEST_F(SharePictureTest, TheScorePictureIsWrittenToTheSaveFolderAndItsFolderOpened) {
    std::vector<std::vector<std::string>> launched;
    SystemLinkHandler::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    SetCoins(0);
    ASSERT_TRUE(PlayUntilCrash());
    ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
    game.Step(kSecond);
    ASSERT_TRUE(Click("GameEndShareButton"));
    game.Step(kSecond / 2);

    const std::filesystem::path picture = std::filesystem::path(game.dataFolder) / GameConfig::SCREENSHOT_FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(picture));
    std::ifstream file(picture, std::ios::binary);
    char magic[8] = {};
    file.read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", std::filesystem::canonical(game.dataFolder).string()}))
        << "the folder goes to the opener as one argument";
    EXPECT_TRUE(Ui().takingScreenshot);
    EXPECT_TRUE(Ui().MessageOverlayShowing()) << "the message stays until the player is back";
    const std::string saved = (std::filesystem::canonical(game.dataFolder) / GameConfig::SCREENSHOT_FILE_NAME).string();
    EXPECT_EQ(Ui().messageOverlayLabel->GetText(), "Picture saved to " + saved) << "the player is told where it is";
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU);
    const std::vector<std::string> events = LoggedEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "GameEnd_Share"), 1) << "once the picture is handed on";
}

}  // namespace
