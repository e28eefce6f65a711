/*
 * Boots the headless game and checks startup from the outside: which events fire, in what order,
 * what the loading label shows, and which managers and scenes are left at the end. Tests that boot
 * call Launch and then advance the game by hand with Step or StepUntil, reading the managers'
 * state between steps. The singleton test skips the launch and loads a scene directly, so that it
 * controls when the first instance appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/frame/LoadingManager.h"
#include "app/frame/Manager.h"

namespace {

// Turns four separate events into one list of names, so a single comparison checks both that each
// fired and their order.
struct BootRecorder {
    std::vector<std::string> events;
    BootRecorder() {
        GlobalManager::OnGlobalManagersInitStarted.Attach(this, [this] { events.push_back("InitStarted"); });
        GlobalManager::OnGlobalManagersInitialized.Attach(this, [this] { events.push_back("GlobalReady"); });
        LoadingManager::OnLoadingSceneCompleted.Attach(this, [this] { events.push_back("LoadingCompleted"); });
        Manager::OnLocalManagersInitialized.Attach(this, [this] { events.push_back("LocalReady"); });
    }
    // The events are static and outlive this object, while the handlers capture `this`; a handler
    // left attached would write into a dead vector.
    ~BootRecorder() {
        GlobalManager::OnGlobalManagersInitStarted.Detach(this);
        GlobalManager::OnGlobalManagersInitialized.Detach(this);
        LoadingManager::OnLoadingSceneCompleted.Detach(this);
        Manager::OnLocalManagersInitialized.Detach(this);
    }
};

}  // namespace

TEST(Boot, RaisesItsEventsInOrderAndHandsOverToTheMainScene) {
    HeadlessGame game;
    // Attached before Launch so that the earliest event cannot be missed.
    BootRecorder recorder;
    game.Launch();
    // Waits for exactly four entries: a repeated event in the same step as the last one would take
    // the size from 3 to 5 and the wait would not end there.
    ASSERT_TRUE(game.StepUntil([&] { return recorder.events.size() == 4; }));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"InitStarted", "GlobalReady", "LoadingCompleted", "LocalReady"}));

    engine::SceneManager& scenes = game.eng.Scenes();
    ASSERT_NE(scenes.GetActiveScene(), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Main");
    game.Step(2);
    EXPECT_EQ(scenes.GetSceneByName("Loading"), nullptr) << "the loading scene is unloaded";
    EXPECT_TRUE(GlobalManager::HasInstance()) << "global managers survive the unload";
    EXPECT_TRUE(LoadingManager::HasInstance());
    EXPECT_TRUE(Manager::Instance().allLocalManagersInitialized);
}

TEST(Boot, TestsTheSixteenGlobalManagersInTheirFixedOrder) {
    HeadlessGame game;
    game.Launch();
    game.Step();
    std::vector<std::string> tested;
    for (const GlobalManager::ManagerFlag& flag : GlobalManager::Instance().globalManagers) tested.push_back(flag.name);
    EXPECT_EQ(tested, (std::vector<std::string>{"LoadingManager", "StorageManager", "LocalizationManager",
                                                "AnalyticsManager", "InAppPurchaseManager", "AdManager",
                                                "AudioManager", "LeaderboardsManager", "AchievementsManager",
                                                "HardwareManager", "DataManager", "QualityManager",
                                                "NotificationManager", "SocialManager", "AdConsentManager",
                                                "LevelManager"}));
}

TEST(Boot, LoadingLabelRoundsUpAndReachesHundredOnlyOnceLoaded) {
    HeadlessGame game;
    game.Launch();
    std::vector<std::string> labels;
    bool mainLoadedAtHundred = false;
    ASSERT_TRUE(game.StepUntil([&] {
        if (!LoadingManager::HasInstance()) return false;
        const std::string& label = LoadingManager::Instance().progressLabel;
        // Stores a label only when it changes: 0%, 0%, 45% is kept as two entries.
        if (labels.empty() || labels.back() != label) {
            labels.push_back(label);
            // Samples the scene in the same step that first shows 100%, since a later look could
            // hide a label that ran ahead of the load.
            if (label == "100%") {
                engine::Scene* main = game.eng.Scenes().GetSceneByName("Main");
                mainLoadedAtHundred = main && main->IsLoaded();
            }
        }
        return label == "100%";
    }));
    EXPECT_EQ(labels.front(), "0%");
    EXPECT_TRUE(mainLoadedAtHundred);
    for (const std::string& l : labels) {
        // stoi stops at the percent sign, so "90%" gives 90; a label without leading digits would
        // throw.
        const int percent = std::stoi(l);
        EXPECT_TRUE(percent <= 90 || percent == 100) << l << ": held at 90% until activation";
    }
}

TEST(Boot, SingletonInstanceCreatesAFreshObjectAndDuplicatesDestroyThemselves) {
    HeadlessGame game;
    engine::Scene& scratch = *game.eng.Scenes().LoadScene("Loading");
    (void)scratch;
    // Instance before any object of its type exists creates one named after it.
    DebugManager& debug = DebugManager::Instance();
    EXPECT_EQ(debug.Object().Name(), "DebugManager");
    EXPECT_TRUE(debug.initialized);

    engine::SceneObject& second = engine::SceneObject::Create("AnotherDebugManager");
    second.AddComponent<DebugManager>();
    EXPECT_TRUE(second.IsDestroyed()) << "a second instance destroys itself at creation";
    EXPECT_EQ(&DebugManager::Instance(), &debug);
}
