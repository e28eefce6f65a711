// The quality level: measured in the first run from the frames the device
// draws, stepped down while they are too slow, then stored. The tests feed
// frames of chosen lengths to the headless game.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFlow.h"
#include "SaveFolderGames.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "device/QualityManager.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"

namespace {

class QualityManagerTest : public MenuFlow {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        MenuFlow::TearDown();
    }
    QualityManager& Quality() { return QualityManager::Instance(); }
    bool Stored() { return StorageManager::Instance().HasInt(SaveKeys::QUALITY_LEVEL); }
    int StoredLevel() { return StorageManager::Instance().LoadInt(SaveKeys::QUALITY_LEVEL); }
    bool IndicatorShown() { return Ui().qualityLevelIndicator->ActiveSelf(); }

    // Starts a run, then starts the measurement again, so that every sample
    // comes from the frames fed below.
    void StartRunAndMeasure() {
        ASSERT_TRUE(Click("PlayButton"));
        ASSERT_TRUE(Quality().calculatingFps) << "the first run measures";
        Quality().StartAutomaticQualityCheck();
    }
    void Frames(double fps, int count) {
        for (int i = 0; i < count; ++i) game.eng.Step(1.0 / fps);
    }
    // One measurement at a steady rate, its last sample at another.
    void Measure(double fps, double lastSampleFps) {
        for (int frame = 0; frame < 60 * 5 && Quality().calculatingFps; ++frame)
            game.eng.Step(1.0 / (Quality().fpsValueIndex == QualityManager::MAX_FPS_VALUES - 1 ? lastSampleFps : fps));
    }
};

TEST_F(QualityManagerTest, AMeanUnder57StepsDownAndAMeanOf57Settles) {
    // 14 samples of 58 and one of 42 average 56.9 (mean 56); one of 43 makes it 57.
    const struct {
        double lastSampleFps;
        int levelAfter;
        bool stored;
    } cases[] = {{42, 1, false}, {43, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastSampleFps);
        StartRunAndMeasure();
        Measure(58, c.lastSampleFps);
        EXPECT_FALSE(Quality().calculatingFps);
        EXPECT_EQ(Quality().currentQualityLevelIndex, c.levelAfter);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(IndicatorShown(), !c.stored) << "the cogs turn while a lower level is tried";
        EXPECT_EQ(Quality().Enabled(), !c.stored) << "a settled level does no more work";
        if (c.stored) {
            EXPECT_EQ(StoredLevel(), 2);
        }
        // Back to the start for the next case.
        ASSERT_TRUE(PlayUntilCrash());
        Quality().SetDefaultQualityLevel();
        Quality().SetEnabled(true);
        StorageManager::Instance().Delete(SaveKeys::QUALITY_LEVEL);
        ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
        ASSERT_TRUE(Click("GameEndHomeButton"));
        ASSERT_TRUE(StepUntilState(GAMESTATE::MAIN_MENU, 2 * kSecond));
    }
}

TEST_F(QualityManagerTest, ADeviceAtFortyFramesStepsToTheLowestLevelAndStoresIt) {
    ASSERT_EQ(Quality().qualityLevels.size(), 3u);
    EXPECT_EQ(Quality().currentQualityLevelIndex, 2) << "an undetermined device starts at the highest level";
    StartRunAndMeasure();
    std::vector<int> tried{Quality().currentQualityLevelIndex};
    for (int frame = 0; frame < 40 * 20 && Quality().Enabled(); ++frame) {
        game.eng.Step(1.0 / 40.0);
        if (Quality().currentQualityLevelIndex != tried.back()) tried.push_back(Quality().currentQualityLevelIndex);
    }
    EXPECT_EQ(tried, (std::vector<int>{2, 1, 0}));
    ASSERT_TRUE(Stored());
    EXPECT_EQ(StoredLevel(), 0);
    EXPECT_FLOAT_EQ(Quality().currentQualityLevel.screenScale, 0.75f);
    EXPECT_FALSE(IndicatorShown());
    // What the engine now draws with: the Low preset at three quarters of the screen.
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(engine::QualitySettings::Current().multisampling, 0);
    EXPECT_LT(engine::QualitySettings::Current().particleFraction, 1.0f);
    EXPECT_FLOAT_EQ(engine::QualitySettings::RenderScale(), 0.75f);
}

TEST_F(QualityManagerTest, APausedGameSamplesZero) {
    StartRunAndMeasure();
    engine::Time::SetTimeScale(0.0f);
    Frames(60, 30);  // at least three samples
    engine::Time::SetTimeScale(1.0f);
    ASSERT_GE(Quality().fpsValueIndex, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Quality().fpsValues[static_cast<size_t>(i)], 0) << i;
}

TEST(QualityLevelStored, AStoredLevelIsAppliedAtStartWithoutMeasuring) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    StorageManager::Instance().SaveInt(SaveKeys::QUALITY_LEVEL, 1);
    ASSERT_TRUE(games.Boot());
    QualityManager& quality = QualityManager::Instance();
    EXPECT_TRUE(quality.qualityLevelDetermined);
    EXPECT_EQ(quality.currentQualityLevelIndex, 1);
    EXPECT_FALSE(quality.Enabled());
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(engine::QualitySettings::Current().multisampling, 0);
    EXPECT_FALSE(quality.WantsQualityCheck()) << "a run does not measure";
}

}  // namespace
