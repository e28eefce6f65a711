// Sharing the score from the game-end menu with the frames drawn into an
// offscreen window: the picture lands in the save folder as a PNG, and the
// desktop's share sheet opens the folder that holds it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AnalyticsLog.h"
#include "MenuFlow.h"
#include "tests/support/OffscreenWindowSuite.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Texture.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "ui/ScreenshotManager.h"
#include "ui/SystemLinkHandler.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const uint8_t* rgba, int width, engine::Vector2 at) {
    const size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

// Plays a run to its crash, taps share on the game-end menu and checks the picture file, the
// folder opened and the message shown. BeforeLaunch needs the offscreen window, whose size becomes
// the screen size before the two renderers are made, so the game has something to draw with. The
// test's own launcher records the command and starts nothing; TearDown restores the system's.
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
    // Built from a raw pointer to the renderer, so it is declared after it and destroyed first.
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

// The picture is drawn through the screenshot camera with the share card
// over the track: none of the menu's buttons, the card's dark panel where
// the menu has none, and the score in large light figures on it.
TEST_F(SharePictureTest, ThePictureShowsTheScoreCardOverTheTrackAndNoneOfTheMenu) {
    SystemLinkHandler::SetLauncher([](const std::vector<std::string>&) { return true; });
    SetCoins(0);
    ASSERT_TRUE(PlayUntilCrash());
    ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
    game.Step(kSecond);
    const int width = window->Size().width, height = window->Size().height;

    // The menu as the player sees it, and where its buttons are. Each point
    // is beside the button's centre, on its colour rather than its icon.
    renderer->RenderFrame();
    engine::FrameImage menu, track;
    ASSERT_TRUE(renderer->ReadPixels(menu));
    // And the track behind it with no menu at all.
    Ui().canvasMain->SetEnabled(false);
    renderer->RenderFrame();
    ASSERT_TRUE(renderer->ReadPixels(track));
    Ui().canvasMain->SetEnabled(true);
    std::vector<std::pair<std::string, engine::Vector2>> buttons;
    for (const char* name : {"GameEndHomeButton", "GameEndShareButton", "GameEndRateButton", "GameEndGiftButton"}) {
        std::string why;
        const std::optional<engine::Vector2> at = engine::ui::LocateButton(name, why);
        ASSERT_TRUE(at) << name << ": " << why;
        buttons.emplace_back(name, *at + engine::Vector2(width * 0.055f, 0.0f));
    }

    ASSERT_TRUE(Click("GameEndShareButton"));
    game.Step(kSecond / 2);
    std::string error;
    const engine::TexturePtr picture =
        engine::Texture::Load((std::filesystem::path(game.dataFolder) / GameConfig::SCREENSHOT_FILE_NAME).string(), error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->Width(), width);
    ASSERT_EQ(picture->Height(), height);
    const uint8_t* shot = picture->Pixels().data();
    // For a look at the picture itself: VELMORA_PICTURE_DIR=/some/folder.
    if (const char* folder = std::getenv("VELMORA_PICTURE_DIR")) {
        engine::WritePng(std::string(folder) + "/share-picture.png", {width, height, picture->Pixels()}, error);
        engine::WritePng(std::string(folder) + "/share-menu.png", menu, error);
    }

    for (const auto& [name, at] : buttons) {
        const Rgb onMenu = PixelAt(menu.rgba.data(), width, at), onTrack = PixelAt(track.rgba.data(), width, at);
        const Rgb onPicture = PixelAt(shot, width, at);
        ASSERT_GT(Distance(onMenu, onTrack), 60) << name << ": the point is on the button";
        EXPECT_LT(Distance(onPicture, onTrack), 40)
            << name << ": the picture shows (" << onPicture.r << ", " << onPicture.g << ", " << onPicture.b
            << ") where the track is (" << onTrack.r << ", " << onTrack.g << ", " << onTrack.b << ")";
    }
    // The card's dark panel beside the figures, over the bright track.
    const engine::Vector2 cardEdge{width * 0.13f, height * 0.47f};
    EXPECT_LT(Brightness(PixelAt(shot, width, cardEdge)), 70) << "the score card's panel";
    int light = 0;
    for (int x = width * 3 / 10; x < width * 7 / 10; ++x) light += Brightness(PixelAt(shot, width, {float(x), height * 0.47f})) > 200;
    EXPECT_GT(light, width / 40) << "the score in light figures across the card";
    EXPECT_EQ(Ui().shareScreenshotScoreLabel->GetText(), std::to_string(GameManager::Instance().score));
    EXPECT_EQ(Ui().shareScreenshotLevelLabel->GetText(), "Level 1");

    // The game is drawn as before: its camera and menus back, the screenshot camera off.
    const ScreenshotManager& screenshots = ScreenshotManager::Instance();
    EXPECT_EQ(engine::Camera::Main(), screenshots.mainCamera);
    EXPECT_FALSE(screenshots.screenshotCamera->Object().ActiveInHierarchy());
    EXPECT_FALSE(screenshots.screenshotCanvas->Object().ActiveInHierarchy());
    EXPECT_TRUE(Ui().canvasMain->IsActiveAndEnabled());
}

}  // namespace
