#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "platform/save/AtomicFile.h"
#include "tests/support/DiskFlushes.h"

using engine::AtomicFile;

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Every flush to the disk in this process is counted on its way to the C
// library's: what a replacement waits for is the disk, not its own work.
int& flushes = velmora::testing::diskFlushes;
}  // namespace

// A save waits until its bytes and its folder are on the disk; a file that
// only has to outlast a crash of the game does not wait for the disk at all,
// not for a copied backup either.
// Either way the new bytes replace the old in one step.
TEST(AtomicFile, OnlyAReplacementMeantToOutlastAPowerCutWaitsForTheDisk) {
    struct Case {
        AtomicFile::Durability durability;
        bool waits;
    };
    const Case cases[] = {{AtomicFile::Durability::PowerCut, true}, {AtomicFile::Durability::ProcessCrash, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits ? "power cut" : "process crash");
        TempFolder folder;
        const std::string path = folder.File("f"), backup = folder.File("f.bak");
        std::string error;
        flushes = 0;
        ASSERT_TRUE(AtomicFile::Replace(path, Bytes("one"), backup, error, c.durability)) << error;
        ASSERT_TRUE(AtomicFile::Replace(path, Bytes("two"), backup, error, c.durability)) << error;
        // Where the file system has no hard links (the browser's) the old
        // bytes are copied to the backup, and that copy waits too.
        const bool links = ::link(path.c_str(), folder.File("probe").c_str()) == 0;
        ::unlink(folder.File("probe").c_str());
        if (c.waits)
            EXPECT_EQ(flushes, links ? 4 : 5) << "the bytes and the folder, twice, and a copied backup";
        else
            EXPECT_EQ(flushes, 0);
        EXPECT_EQ(TempFolder::ReadBytes(path), Bytes("two"));
        EXPECT_EQ(TempFolder::ReadBytes(backup), Bytes("one"));
        EXPECT_EQ(folder.Entries().size(), 2u) << "no temporary file is left behind";
    }
}

TEST(AtomicFile, ReplaceSwapsInTheNewBytesAndKeepsTheOldAsBackup) {
    TempFolder folder;
    const std::string path = folder.File("f"), backup = folder.File("f.bak");
    std::string error;

    ASSERT_TRUE(AtomicFile::Replace(path, Bytes("one"), backup, error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(path), Bytes("one"));
    EXPECT_FALSE(AtomicFile::Exists(backup)) << "nothing to keep before the first write";

    ASSERT_TRUE(AtomicFile::Replace(path, Bytes("two"), backup, error)) << error;
    ASSERT_TRUE(AtomicFile::Replace(path, Bytes("three"), backup, error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(path), Bytes("three"));
    // Only one generation is kept: the third write pushes "two" into the backup and "one" is gone.
    EXPECT_EQ(TempFolder::ReadBytes(backup), Bytes("two"));
    // The two entries are f and f.bak.
    EXPECT_EQ(folder.Entries().size(), 2u) << "no temporary file is left behind";
}

// A file replaced by a rename is gone for good: once the file under the name
// is moved away or deleted, none of the files it replaced comes back in its
// place (a file system that kept them findable would bring back old saves).
TEST(AtomicFile, NoReplacedFileComesBackWhenItsSuccessorIsMovedOrDeleted) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "moved");
        TempFolder folder;
        const std::string path = folder.File("f"), backup = folder.File("f.bak");
        std::string error;
        for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(AtomicFile::Replace(path, Bytes(text), backup, error));
        if (deleted)
            ASSERT_EQ(::unlink(path.c_str()), 0);
        else
            ASSERT_TRUE(AtomicFile::Move(path, folder.File("aside"), error)) << error;
        EXPECT_FALSE(AtomicFile::Exists(path));
        EXPECT_EQ(AtomicFile::Read(path).status, AtomicFile::ReadStatus::Missing);
        ASSERT_TRUE(AtomicFile::Move(backup, folder.File("gone"), error)) << error;
        EXPECT_FALSE(AtomicFile::Exists(backup));
        if (!deleted) {
            EXPECT_EQ(TempFolder::ReadBytes(folder.File("aside")), Bytes("three"));
        }
        EXPECT_EQ(TempFolder::ReadBytes(folder.File("gone")), Bytes("two"));
    }
}

TEST(AtomicFile, AFailedReplaceLeavesTheFileUntouched) {
    TempFolder folder;
    const std::string path = folder.File("f");
    std::string error;
    ASSERT_TRUE(AtomicFile::Replace(path, Bytes("kept"), "", error));
    // The temporary name is taken by a folder, so the new bytes cannot be written.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(AtomicFile::Replace(path, Bytes("lost"), "", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempFolder::ReadBytes(path), Bytes("kept"));
}

TEST(AtomicFile, AStaleTemporaryFileFromACrashDoesNotMatter) {
    TempFolder folder;
    const std::string path = folder.File("f");
    // A leftover under this name must be overwritten, not appended to or taken as a reason to
    // refuse.
    TempFolder::WriteBytes(path + ".tmp", Bytes("half-written garbage from before the crash"));
    std::string error;
    ASSERT_TRUE(AtomicFile::Replace(path, Bytes("new"), "", error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(path), Bytes("new"));
    EXPECT_FALSE(AtomicFile::Exists(path + ".tmp"));
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
    TempFolder folder;
    EXPECT_EQ(AtomicFile::Read(folder.File("none")).status, AtomicFile::ReadStatus::Missing);
    std::filesystem::create_directory(folder.File("dir"));
    // Something is there but cannot be read as a file. Reporting it as Missing would let a caller
    // mistake it for a first start.
    EXPECT_EQ(AtomicFile::Read(folder.File("dir")).status, AtomicFile::ReadStatus::Failed);
    TempFolder::WriteBytes(folder.File("empty"), {});
    const AtomicFile::ReadResult empty = AtomicFile::Read(folder.File("empty"));
    // An empty file is a successful read of no bytes, so callers must look at the status and not
    // at the length.
    EXPECT_EQ(empty.status, AtomicFile::ReadStatus::Ok);
    EXPECT_TRUE(empty.bytes.empty());
    EXPECT_TRUE(AtomicFile::FolderExists(folder.path.string()));
    EXPECT_FALSE(AtomicFile::FolderExists(folder.File("empty")));
}
