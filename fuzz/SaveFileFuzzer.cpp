// The save file as the game opens it, on real files: a main file and a
// backup, each missing, a folder, raw bytes, or bytes sealed with the real
// key (so that the decoder behind the cipher is reached too). Opening, one
// save and opening again must never crash, never lose a file the store
// could not read (it is kept, byte for byte, under some name), and the
// value just saved must be there on the next open unless saving is off.
//
// Input: one byte of file kinds (low nibble main, high nibble backup: 0
// missing, 1 raw, 2 sealed, 3 folder), two bytes of the main file's length,
// then the main file's bytes and the backup's.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/save/SaveCipher.h"
#include "platform/save/SaveCodec.h"
#include "platform/save/SaveFile.h"

namespace fs = std::filesystem;

namespace {

const std::string kPassword(128, 'p');

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of its own in memory-backed storage where there is one, removed
// when the fuzzer ends.
struct FuzzFolder {
    fs::path path;
    FuzzFolder() {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("velmora-save-fuzz-" + std::to_string(::getpid()));
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const fs::path& Folder() {
    static const FuzzFolder folder;
    return folder.path;
}

// Lays one file down; returns the bytes that stand for it on disk, if any.
std::optional<Bytes> Lay(const fs::path& path, int kind, const Bytes& bytes, const engine::SaveCipher& cipher) {
    switch (kind % 4) {
        case 1: break;
        case 2: {
            const Bytes sealed = cipher.Seal(bytes);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(sealed.data()), sealed.size());
            return sealed;
        }
        case 3: fs::create_directory(path); return std::nullopt;
        default: return std::nullopt;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return bytes;
}

// Whether the store can read these bytes as a save at all.
std::optional<engine::SaveData> Readable(const std::optional<Bytes>& bytes, const engine::SaveCipher& cipher) {
    if (!bytes) return std::nullopt;
    engine::SaveOpenError error = engine::SaveOpenError::None;
    const std::optional<Bytes> plain = cipher.Open(*bytes, error);
    if (!plain) return std::nullopt;
    return engine::SaveCodec::Decode(*plain);
}

// Tags compared through their encoding: a NaN tag equals itself there.
bool Same(const engine::SaveData& a, const engine::SaveData& b) {
    return engine::SaveCodec::Encode(a) == engine::SaveCodec::Encode(b);
}

// Every regular file's bytes in the folder.
std::multiset<Bytes> Contents(const fs::path& folder) {
    std::multiset<Bytes> all;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) all.insert(ReadAll(entry.path()));
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static const engine::SaveCipher cipher(kPassword);
    const int kinds = data[0];
    const size_t mainSize = std::min<size_t>(size - 3, data[1] | (data[2] << 8));
    const Bytes mainBytes(data + 3, data + 3 + mainSize), backupBytes(data + 3 + mainSize, data + size);

    const fs::path& folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "velmora.sav";
    const bool mainThere = (kinds & 0xf) % 4 != 0;
    const std::optional<Bytes> main = Lay(path, kinds & 0xf, mainBytes, cipher);
    const std::optional<Bytes> backup = Lay(path.string() + ".bak", kinds >> 4, backupBytes, cipher);
    const std::optional<engine::SaveData> mainData = Readable(main, cipher), backupData = Readable(backup, cipher);

    bool saved = false;
    {
        engine::SaveFile file(path.string(), kPassword);
        const engine::SaveData opened = file.LoadAll();
        // A good main file is what the store holds; a damaged one gives way
        // to a good backup.
        if (mainData && !Same(opened, *mainData)) std::abort();
        if (mainThere && !mainData && backupData && !Same(opened, *backupData)) std::abort();
        file.Set("fuzzCoins", int32_t{1234});
        saved = !file.WritesBlocked() && file.LastWriteSucceeded();
    }
    // A file the store could not read is kept somewhere, byte for byte. (A
    // backup behind a good main file is never read: the save rotates it out.)
    const std::multiset<Bytes> after = Contents(folder);
    if (main && !mainData && !after.contains(*main)) std::abort();
    if (backup && !backupData && !mainData && !after.contains(*backup)) std::abort();
    if (saved) {
        engine::SaveFile again(path.string(), kPassword);
        if (again.Get<int32_t>("fuzzCoins") != 1234) std::abort();
    }
    return 0;
}
