/*
 * Drives engine::SaveFile against real files in a temporary folder: ordinary reads and writes
 * first, then missing, damaged, linked and unwritable saves. A typical test writes through one
 * SaveFile, alters the save or its .bak on disk, then opens a new SaveFile on the same path,
 * because opening is when damage is found, the file moved aside and the backup restored. Results
 * are judged from the value read, the text captured from stderr and the names left in the folder.
 * A restore needs two earlier writes, since the backup is the file that the second one replaced.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "TempFolder.h"
#include "platform/save/AtomicFile.h"
#include "platform/save/SaveFile.h"

using engine::SaveFile;

namespace {

// 128 characters, the same length as the other password used below, so a mismatch there is one of
// content and not of length. The start is distinctive enough to be searched for in the log.
const std::string kPassword = "Xq7-secret-" + std::string(117, 'z');

class SaveFileTest : public ::testing::Test {
protected:
    std::string Path() const { return folder.File("velmora.sav"); }
    std::string Backup() const { return Path() + ".bak"; }

    // Writes a save file holding coins = value (and keeps the previous one as backup).
    void WriteCoins(int32_t value) {
        // A new SaveFile each time makes the value go through the disk. After WriteCoins(10) and
        // WriteCoins(20) the save holds 20 and the .bak holds 10. The ASSERT below ends only this
        // helper, not the test that called it.
        SaveFile file(Path(), kPassword);
        file.Set("coins", value);
        ASSERT_TRUE(file.LastWriteSucceeded());
    }
    // Not a pure read: opening may move a bad file aside and write the backup back. A second call
    // therefore checks what the recovery of the first one left on disk.
    std::optional<int32_t> ReadCoins() {
        SaveFile file(Path(), kPassword);
        return file.Get<int32_t>("coins");
    }
    // The suffix follows the name directly, so asking for velmora.sav does not also count what was
    // moved aside from velmora.sav.bak.
    std::vector<std::string> Damaged(const std::string& name) const { return folder.Entries(name + ".damaged-"); }

    // Opens the file with stderr captured; returns what was logged.
    std::string OpenLogged(std::optional<int32_t>& coins) {
        testing::internal::CaptureStderr();
        coins = ReadCoins();
        return testing::internal::GetCapturedStderr();
    }

    TempFolder folder;
};

// Counts line ends, so an expected 1 also requires the message to finish with a newline.
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST_F(SaveFileTest, AMissingFileIsAnEmptyStoreAndTheFirstSaveCreatesIt) {
    SaveFile file(Path(), kPassword);
    EXPECT_FALSE(file.Has("dataBootups"));
    EXPECT_FALSE(file.Get<int32_t>("dataBootups"));
    EXPECT_TRUE(file.LoadAll().Empty());
    file.Delete("dataBootups");
    EXPECT_FALSE(engine::AtomicFile::Exists(Path())) << "reading and deleting nothing writes nothing";

    file.Set("dataBootups", int32_t{1});
    EXPECT_TRUE(engine::AtomicFile::Exists(Path()));
    // The first SaveFile is still open here, so the value must have reached the disk in Set itself
    // and not in a destructor.
    SaveFile again(Path(), kPassword);
    EXPECT_EQ(again.Get<int32_t>("dataBootups"), 1);
}

TEST_F(SaveFileTest, SetReplacesOneTagAndLeavesTheOthersAlone) {
    {
        SaveFile file(Path(), kPassword);
        file.Set("a", int32_t{1});
        file.Set("b", std::string("two"));
        file.Set("a", true);  // another kind replaces the value and its kind
        file.Delete("b");
        file.Set("c", engine::Vector3(1, 2, 3));
    }
    SaveFile file(Path(), kPassword);
    EXPECT_EQ(file.Get<bool>("a"), true);
    // A value is found only under the kind it was last set with: "a" went from int32_t 1 to bool
    // true, so the integer read finds nothing instead of converting.
    EXPECT_FALSE(file.Get<int32_t>("a"));
    EXPECT_FALSE(file.Has("b"));
    EXPECT_EQ(file.Get<engine::Vector3>("c"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(file.LoadAll().Size(), 2u);
}

TEST_F(SaveFileTest, ABatchReachesTheDiskAsOneUpdateAtItsCommit) {
    SaveFile file(Path(), kPassword);
    file.Set("before", int32_t{1});
    const std::vector<uint8_t> onDisk = TempFolder::ReadBytes(Path());
    file.BeginBatch();
    file.BeginBatch();  // nested: only the outermost commit writes
    for (int i = 0; i < 30; ++i) file.Set("key" + std::to_string(i), int32_t{i});
    // Closes the inner level only: it reports success though the changes still wait in memory.
    EXPECT_TRUE(file.CommitBatch());
    EXPECT_EQ(TempFolder::ReadBytes(Path()), onDisk) << "nothing written inside the batch";
    EXPECT_EQ(file.Get<int32_t>("key29"), 29) << "the batch's values read back at once";
    EXPECT_TRUE(file.CommitBatch());
    EXPECT_NE(TempFolder::ReadBytes(Path()), onDisk);
    // Also shows that the 30 sets cost one write: had each been written, the backup would hold all
    // the keys but the last.
    EXPECT_EQ(TempFolder::ReadBytes(Backup()), onDisk) << "the file before the batch is the backup";

    SaveFile reread(Path(), kPassword);
    EXPECT_EQ(reread.LoadAll().Size(), 31u);
}

TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndTheBackupRestored) {
    WriteCoins(10);
    WriteCoins(20);  // the file with 10 is now the backup
    std::vector<uint8_t> bytes = TempFolder::ReadBytes(Path());
    bytes[bytes.size() / 2] ^= 0x40;
    TempFolder::WriteBytes(Path(), bytes);

    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_EQ(coins, 10) << "the backup is used";
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("failed authentication"), std::string::npos) << log;
    EXPECT_EQ(log.find(kPassword.substr(0, 10)), std::string::npos) << "the password never reaches the log";

    const std::vector<std::string> aside = Damaged("velmora.sav");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::ReadBytes(folder.File(aside[0])), bytes) << "the damaged file is kept as it was";
    // This second open reads the restored save, and the count below staying at one shows that it
    // found nothing more to move.
    EXPECT_EQ(ReadCoins(), 10) << "the restore was written back under the save file's name";
    EXPECT_TRUE(Damaged("velmora.sav").size() == 1u);
}

TEST_F(SaveFileTest, ADamagedFileWithoutBackupStartsEmptyAndIsNeverOverwritten) {
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    TempFolder::WriteBytes(Path(), garbage);
    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_FALSE(coins);
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("empty"), std::string::npos) << log;
    // The open above has already moved the garbage away, so this write meets a free name and the
    // original bytes survive it.
    WriteCoins(5);
    const std::vector<std::string> aside = Damaged("velmora.sav");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempFolder::ReadBytes(folder.File(aside[0])), garbage);
    EXPECT_EQ(ReadCoins(), 5);
}

TEST_F(SaveFileTest, AFileOfAnotherPasswordIsDamageNotSomethingToOverwrite) {
    {
        SaveFile other(Path(), std::string(128, 'o'));
        other.Set("coins", int32_t{99});
    }
    const std::vector<uint8_t> theirs = TempFolder::ReadBytes(Path());
    std::optional<int32_t> coins;
    OpenLogged(coins);
    EXPECT_FALSE(coins);
    ASSERT_EQ(Damaged("velmora.sav").size(), 1u);
    // Equal bytes mean that the other password can still open the file: nothing was rewritten
    // under kPassword.
    EXPECT_EQ(TempFolder::ReadBytes(folder.File(Damaged("velmora.sav")[0])), theirs);
}

TEST_F(SaveFileTest, WhenBothFilesAreDamagedBothAreKeptAside) {
    WriteCoins(1);
    WriteCoins(2);
    TempFolder::WriteBytes(Path(), {1, 2, 3});
    TempFolder::WriteBytes(Backup(), {4, 5, 6});
    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_FALSE(coins);
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_EQ(Damaged("velmora.sav").size(), 1u);
    EXPECT_EQ(Damaged("velmora.sav.bak").size(), 1u);
}

TEST_F(SaveFileTest, AMissingFileBesideABackupStartsEmptyAndKeepsTheBackupOutOfTheWay) {
    WriteCoins(7);
    WriteCoins(8);
    const std::vector<uint8_t> backup = TempFolder::ReadBytes(Backup());
    // Leaves the .bak with 7 on its own. Damage would bring that value back, but a missing save
    // counts as a fresh start, so 7 must not return.
    std::filesystem::remove(Path());
    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_FALSE(coins) << "a removed save is a fresh start";
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
    EXPECT_FALSE(engine::AtomicFile::Exists(Backup()));
    const std::vector<std::string> aside = folder.Entries("velmora.sav.bak.orphaned-");
    ASSERT_EQ(aside.size(), 1u) << log;
    EXPECT_NE(log.find(aside[0]), std::string::npos) << "the line names where the backup went: " << log;

    // The new save's first writes make a backup of their own; the old one stays.
    WriteCoins(1);
    // The second write is the one that creates a new .bak, so only now could the old backup be
    // overwritten if it had kept that name.
    WriteCoins(2);
    EXPECT_EQ(TempFolder::ReadBytes(folder.File(aside[0])), backup);
    EXPECT_EQ(ReadCoins(), 2);
    std::optional<int32_t> again;
    EXPECT_EQ(OpenLogged(again), "") << "once the save exists nothing more is said";
}

TEST_F(SaveFileTest, AFailedWriteIsReportedAndKeepsTheValuesForTheNextTry) {
    SaveFile file(Path(), kPassword);
    file.Set("a", int32_t{1});
    // A folder cannot be opened for writing whatever rights the user has, so the failure also
    // happens when the tests run as root.
    std::filesystem::create_directory(Path() + ".tmp");  // blocks the next write
    testing::internal::CaptureStderr();
    file.Set("b", int32_t{2});
    file.Set("c", int32_t{3});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(file.LastWriteSucceeded());
    EXPECT_EQ(Lines(log), 1u) << "one line for a run of failures: " << log;

    std::filesystem::remove(Path() + ".tmp");
    // A write carries the whole store, so this one also brings "b" and "c" to disk: with "a" and
    // "d" they make the 4 tags counted below.
    file.Set("d", int32_t{4});
    EXPECT_TRUE(file.LastWriteSucceeded());
    SaveFile reread(Path(), kPassword);
    EXPECT_EQ(reread.LoadAll().Size(), 4u);
}

namespace {

// Something that is not a save, put where the save file should be.
struct Impostor {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;  // in the one log line
    bool onDisksOnly = false;  // the browser's in-memory file system cannot make it
};

// The browser build's save folder lives in memory (and in IndexedDB): it
// has no pipes, no sparse files and keeps a link's target resolved, so
// nothing can put those there. The desktop's disks can.
#ifdef __EMSCRIPTEN__
constexpr bool kOnADisk = false;
#else
constexpr bool kOnADisk = true;
#endif

const Impostor kImpostors[] = {
    {"a sparse file of 100 GB",
     [](const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         // Sets the length without writing data, so the file takes almost no room. off_t{100}
         // makes the shift in a wide type: 100 << 30 is 107,374,182,400, far beyond a 32-bit int.
         ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);
         ::close(fd);
     },
     "larger than 16777216 bytes", true},
    {"a file just past the size bound",
     [](const std::string& path) {
         // One byte over the bound: 16777217 against the 16777216 in the expected message.
         TempFolder::WriteBytes(path, std::vector<uint8_t>(engine::AtomicFile::kMaxReadBytes + 1, 0x5a));
     },
     "larger than 16777216 bytes"},
    {"a pipe nobody writes to", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     "not a regular file", true},
    {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a regular file"},
};

}  // namespace

TEST_F(SaveFileTest, WhatIsNotASaveFileIsMovedAsideAndTheBackupUsed) {
    for (const Impostor& impostor : kImpostors) {
        if (impostor.onDisksOnly && !kOnADisk) continue;
        SCOPED_TRACE(impostor.what);
        TempFolder fresh;
        // Path(), Backup() and Damaged() all go through folder, so swapping the paths points them
        // at the fresh one. The swap at the end of the round gives each TempFolder its own path
        // back before fresh is destroyed.
        folder.path.swap(fresh.path);  // a clean folder per case
        WriteCoins(30);
        WriteCoins(40);  // the file with 30 is the backup
        // Frees the name for the impostor. The backup is not treated as orphaned, because
        // something stands at the path again before the next open.
        std::filesystem::remove(Path());
        impostor.make(Path());

        std::optional<int32_t> coins;
        const std::string log = OpenLogged(coins);
        EXPECT_EQ(coins, 30) << "the backup is used";
        EXPECT_EQ(Lines(log), 1u) << log;
        EXPECT_NE(log.find(impostor.reason), std::string::npos) << log;
        ASSERT_EQ(Damaged("velmora.sav").size(), 1u) << "moved aside, so the next boot is clean";
        EXPECT_EQ(ReadCoins(), 30) << "the restore was written under the save's name";
        std::optional<int32_t> again;
        EXPECT_EQ(OpenLogged(again), "") << "the next open finds a good save";
        folder.path.swap(fresh.path);
    }
}

TEST_F(SaveFileTest, ARestoreThatCannotBeWrittenSaysSoInTheOneDamageLine) {
    WriteCoins(10);
    WriteCoins(20);
    TempFolder::WriteBytes(Path(), {1, 2, 3});
    // The backup can still be read while the blocked temporary name stops it from being written
    // back, so 10 exists in memory but not under the save's name.
    std::filesystem::create_directory(Path() + ".tmp");  // no write gets through, as on a full disk
    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_EQ(coins, 10) << "the backup is used for this session";
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_EQ(log.rfind("velmora: save file " + Path() + " ", 0), 0u) << "the damage comes first: " << log;
    EXPECT_NE(log.find("for this session only (it could not be written back: "), std::string::npos) << log;
    EXPECT_EQ(log.find("the previous file is kept"), std::string::npos) << "it was moved aside: " << log;
}

TEST_F(SaveFileTest, ASymlinkedSaveIsFollowedAndStaysALink) {
    if (!kOnADisk) GTEST_SKIP() << "the browser's file system has no links of the player's";
    // Absolute and relative links, and a link to a file not made yet.
    struct Link {
        const char* what;
        std::string target;  // as written in the link
        bool targetExists;
    };
    std::filesystem::create_directory(folder.File("elsewhere"));
    const Link links[] = {
        {"an absolute link", folder.File("elsewhere/real.sav"), true},
        {"a relative link", "elsewhere/real.sav", true},
        {"a link to a file not made yet", "elsewhere/later.sav", false},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.what);
        // A relative target counts from the folder that holds the link, not from the working
        // directory, so it is resolved the same way here.
        const std::string real = link.target.front() == '/' ? link.target : folder.File(link.target);
        // Removes a link and not what it points to. A missing name is no error, so the first round
        // passes here too.
        std::filesystem::remove(Path());
        std::filesystem::remove(Backup());
        if (link.targetExists) {
            SaveFile direct(real, kPassword);
            direct.Set("coins", int32_t{5});
        }
        std::filesystem::create_symlink(link.target, Path());
        EXPECT_EQ(ReadCoins(), link.targetExists ? std::optional<int32_t>(5) : std::nullopt);
        // 6 goes to the target, then 7 replaces it and 6 becomes the backup. A finished file
        // renamed over Path() would replace the link itself, so the writer has to work on the
        // target.
        WriteCoins(6);
        WriteCoins(7);
        EXPECT_TRUE(std::filesystem::is_symlink(Path())) << "the link is not replaced by a file";
        EXPECT_EQ(std::filesystem::read_symlink(Path()).string(), link.target);
        SaveFile direct(real, kPassword);
        EXPECT_EQ(direct.Get<int32_t>("coins"), 7) << "the file it points to holds the save";
        EXPECT_EQ(ReadCoins(), 7);
        EXPECT_FALSE(std::filesystem::is_symlink(Backup()));
        SaveFile backup(Backup(), kPassword);
        EXPECT_EQ(backup.Get<int32_t>("coins"), 6) << "the backup is kept beside the link";
        EXPECT_TRUE(Damaged("velmora.sav").empty());
        std::filesystem::remove(real);
    }
}

TEST_F(SaveFileTest, ALoopOfLinksIsDamageMovedAsideNotAHang) {
    if (!kOnADisk) GTEST_SKIP() << "the browser's file system has no links of the player's";
    // The two links point at each other, so resolving either never reaches a file; the system
    // gives up with an error after a limited number of steps.
    std::filesystem::create_symlink("velmora.sav.loop", Path());
    std::filesystem::create_symlink("velmora.sav", Path() + ".loop");
    std::optional<int32_t> coins;
    const std::string log = OpenLogged(coins);
    EXPECT_FALSE(coins);
    EXPECT_EQ(Lines(log), 1u) << log;
    EXPECT_NE(log.find("symbolic links"), std::string::npos) << log;
    EXPECT_EQ(Damaged("velmora.sav").size(), 1u);
    WriteCoins(3);
    EXPECT_EQ(ReadCoins(), 3);
}
