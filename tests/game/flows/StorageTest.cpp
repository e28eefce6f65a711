// Save storage as the managers use it: typed values, the bulk load of the
// boot, and what a damaged or deleted save file does to a launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SaveFolderGames.h"
#include "tests/support/DiskFlushes.h"

namespace {

// Boots games on one save folder and checks what the storage layer keeps there from launch to
// launch. SaveFolderGames carries the folder, so a second Boot() on the same object is the next
// launch of the same player, reading what the last one left on disk. Where a test damages or
// deletes the save of an earlier launch, it first lets go of the running game, then changes the
// file from outside and boots again. After such a boot a test takes Storage() again instead of
// going on with the manager it held.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(games.Boot()); }
    StorageManager& Storage() { return games.Storage(); }
    SaveFolderGames games;
};

}  // namespace

namespace {
// Flushes to the disk by this process: each update of the save file waits
// for two (its bytes and its folder).
int& flushes = velmora::testing::diskFlushes;
}  // namespace

// The first loads and saves of the managers that wait for storage reach the
// disk as one update, before the first frame: a first launch booted to its
// player data updates the file twice, then and for the consent answer.
TEST(StorageBoot, AFirstLaunchUpdatesTheSaveFileOnceAsStorageComesUp) {
    SaveFolderGames games;
    // The counter covers the whole process, so flushes of tests that ran earlier are cleared
    // before the boot that is measured.
    flushes = 0;
    ASSERT_TRUE(games.Boot());
    EXPECT_EQ(flushes, 2 * 2);
    EXPECT_FALSE(games.SaveBytes().empty()) << "the first launch's values are saved";
}

// LoadList is the one loader here that returns an optional, so a caller can tell a list that was
// never saved from one saved empty. For the other types zero, false or an empty string may be a
// saved value, and the Has call is what tells the two apart.
TEST_F(StorageTest, AbsentValuesAreTheTypesZeroAndNoList) {
    StorageManager& s = Storage();
    const char* key = "neverSaved";
    EXPECT_FALSE(s.HasBool(key) || s.HasInt(key) || s.HasLong(key) || s.HasULong(key) || s.HasFloat(key) ||
                 s.HasString(key) || s.HasVector3(key) || s.HasList(key));
    EXPECT_FALSE(s.LoadBool(key));
    EXPECT_EQ(s.LoadInt(key), 0);
    EXPECT_EQ(s.LoadLong(key), 0);
    EXPECT_EQ(s.LoadULong(key), 0u);
    EXPECT_EQ(s.LoadFloat(key), 0.0f);
    EXPECT_EQ(s.LoadString(key), "");
    EXPECT_EQ(s.LoadVector3(key), engine::Vector3(0.0f));
    EXPECT_FALSE(s.LoadList(key).has_value()) << "no list, not an empty one";
}

TEST_F(StorageTest, EveryTypeIsSavedAtOnceAndReadByTheNextLaunch) {
    StorageManager& s = Storage();
    s.SaveBool("b", true);
    s.SaveInt("i", -42);
    // The values sit where a narrower or signed path would show: 1 << 40 does not fit in 32 bits,
    // and ~0 is the largest uint64, which read as signed would be -1.
    s.SaveLong("l", int64_t{1} << 40);
    s.SaveULong("u", ~uint64_t{0});
    s.SaveFloat("f", 2.5f);
    s.SaveString("s", "Velmora");
    s.SaveVector3("v", {1.0f, -2.0f, 3.5f});
    s.SaveList("list", {true, false, true});
    s.SaveList("emptyList", {});

    ASSERT_TRUE(games.Boot()) << "no save-all: every value must already be on disk";
    StorageManager& again = Storage();
    EXPECT_TRUE(again.LoadBool("b"));
    EXPECT_EQ(again.LoadInt("i"), -42);
    EXPECT_EQ(again.LoadLong("l"), int64_t{1} << 40);
    EXPECT_EQ(again.LoadULong("u"), ~uint64_t{0});
    EXPECT_EQ(again.LoadFloat("f"), 2.5f);
    EXPECT_EQ(again.LoadString("s"), "Velmora");
    EXPECT_EQ(again.LoadVector3("v"), engine::Vector3(1.0f, -2.0f, 3.5f));
    EXPECT_EQ(again.LoadList("list"), (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(again.LoadList("emptyList").has_value());
    EXPECT_TRUE(again.LoadList("emptyList")->empty());
}

TEST_F(StorageTest, SavingAnotherTypeReplacesTheValueAndDeleteRemovesIt) {
    StorageManager& s = Storage();
    s.SaveInt("k", 5);
    // A key has one value of one type: the string takes the place of the 5, so LoadInt falls back
    // to 0 as for an absent key.
    s.SaveString("k", "five");
    EXPECT_EQ(s.LoadString("k"), "five");
    EXPECT_EQ(s.LoadInt("k"), 0) << "the int is gone with its type";
    s.Delete("k");
    s.Delete("k");  // a second delete does nothing
    EXPECT_FALSE(s.HasString("k"));
    ASSERT_TRUE(games.Boot());
    EXPECT_FALSE(Storage().HasString("k"));
}

TEST_F(StorageTest, BulkLoadedValuesAnswerUntilTheCopyIsCleared) {
    StorageManager& s = Storage();
    s.SaveInt("coinsSeen", 1);
    s.LoadSaveFile();
    // The copy was taken with coinsSeen at 1, and saves made after it go past it to the file. So
    // LoadInt still answers 1, while the new bool, absent from the copy, is false to Has and true
    // to Load.
    s.SaveInt("coinsSeen", 2);
    s.SaveBool("savedAfterBulkLoad", true);

    EXPECT_EQ(s.LoadInt("coinsSeen"), 1) << "the copy answers for the keys it holds";
    EXPECT_FALSE(s.HasBool("savedAfterBulkLoad")) << "Has asks only the copy";
    EXPECT_TRUE(s.LoadBool("savedAfterBulkLoad")) << "a key missing from the copy is read from the file";

    s.ClearLoadedSaveFileData();
    EXPECT_EQ(s.LoadInt("coinsSeen"), 2);
    EXPECT_TRUE(s.HasBool("savedAfterBulkLoad"));
}

TEST_F(StorageTest, TheSaveLivesInTheDataFolderAndTheFolderEndsInASlash) {
    EXPECT_EQ(Storage().GetSaveFolder(), games.folder + "/");
    EXPECT_EQ(StorageManager::SaveFile, games.SavePath());
    EXPECT_TRUE(std::filesystem::exists(games.SavePath())) << "boot wrote the boot count";
}

TEST(StorageSaveFile, AnExistingInternalFolderHoldsTheSaveElseThePersistentPath) {
    const std::string internal = HeadlessGame::FreshFolder();
    EXPECT_EQ(StorageManager::ChooseSaveFile(internal, "/data/p"), internal + "/velmora.sav");
    EXPECT_EQ(StorageManager::ChooseSaveFile(internal + "/missing", "/data/p"), "/data/p/velmora.sav");
    EXPECT_EQ(StorageManager::ChooseSaveFile("", "/data/p"), "/data/p/velmora.sav");
    std::filesystem::remove_all(internal);
}

TEST(StorageEvent, IsRaisedOnceWhenStorageIsReadyAndBeforePlayerDataLoads) {
    SaveFolderGames games;
    int raised = 0;
    // Both start at the opposite of what is expected, so a handler that never ran fails the test.
    bool storageReady = false, dataReadyAlready = true;
    // Attached before Boot, since the event comes during it; &games is the key that Detach uses
    // below.
    StorageManager::OnStorageManagerInitialized.Attach(&games, [&] {
        ++raised;
        storageReady = StorageManager::Instance().initialized;
        dataReadyAlready = DataManager::Instance().initialized;
    });
    ASSERT_TRUE(games.Boot());
    games.game->Step(30);
    // The event outlives this test, and the handler refers to its locals, so it must come off
    // before they go out of scope.
    StorageManager::OnStorageManagerInitialized.Detach(&games);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(storageReady);
    EXPECT_FALSE(dataReadyAlready);
}

TEST(StorageDamage, ADamagedSaveIsKeptAsideAndTheBackupCarriesThePlayerOn) {
    SaveFolderGames games;
    LaunchOptions::Get().level = 5;
    ASSERT_TRUE(games.Boot());
    engine::Application::NotifyQuit();  // level 5 reaches the file
    // Without this the second boot would be given level 5 by the options again and prove nothing
    // about the file.
    LaunchOptions::Get() = LaunchOptions{};
    ASSERT_TRUE(games.Boot());  // second boot: the first's file becomes the backup
    // The game is gone before the file is altered, so it cannot write over the change.
    games.game.reset();

    std::vector<uint8_t> bytes = games.SaveBytes();
    // One flipped bit in the last byte leaves the length as it was, so only the contents can give
    // the damage away.
    bytes.back() ^= 0x01;
    std::ofstream(games.SavePath(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(games.Boot());
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(games.Entries("velmora.sav.damaged-").size(), 1u) << log;
    EXPECT_NE(log.find("restored the backup"), std::string::npos) << log;
    EXPECT_FALSE(games.Data().IsFirstBoot());
    EXPECT_EQ(games.Data().GetPlayerLevel(), 5);
}

TEST(StorageDamage, ADamagedSaveWithoutBackupStartsAFreshPlayerAndIsKept) {
    SaveFolderGames games;
    std::ofstream(games.SavePath()) << "this is not a save file";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(games.Boot());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(games.Data().IsFirstBoot());
    const std::vector<std::string> aside = games.Entries("velmora.sav.damaged-");
    ASSERT_EQ(aside.size(), 1u) << log;
    const std::vector<uint8_t> kept = SaveFolderGames::ReadBytes(games.folder + "/" + aside[0]);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "this is not a save file");
}

TEST(StorageRemoved, ADeletedSaveStartsAFreshPlayerAndKeepsTheOldBackupAside) {
    SaveFolderGames games;
    LaunchOptions::Get().level = 5;
    ASSERT_TRUE(games.Boot());
    engine::Application::NotifyQuit();  // level 5 reaches the file
    LaunchOptions::Get() = LaunchOptions{};
    ASSERT_TRUE(games.Boot());  // the first launch's file becomes the backup
    games.game.reset();
    const std::vector<uint8_t> backup = SaveFolderGames::ReadBytes(games.SavePath() + ".bak");
    ASSERT_FALSE(backup.empty());

    // Only the save goes; its backup, with level 5 in it, stays. A missing save is not answered
    // from the backup as a damaged one is, so the player is back at level 1.
    std::filesystem::remove(games.SavePath());
    testing::internal::CaptureStderr();
    ASSERT_TRUE(games.Boot());
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(games.Data().IsFirstBoot()) << log;
    EXPECT_EQ(games.Data().GetPlayerLevel(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    const std::vector<std::string> aside = games.Entries("velmora.sav.bak.orphaned-");
    ASSERT_EQ(aside.size(), 1u) << log;
    EXPECT_EQ(SaveFolderGames::ReadBytes(games.folder + "/" + aside[0]), backup);
    EXPECT_TRUE(games.Entries("velmora.sav.damaged-").empty()) << "nothing was damaged";
}
