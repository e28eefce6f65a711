/*
 * Builds a directory under the system temp path from the process id and a per-process counter, so
 * instances alive at once, in one process or several, get different paths. File turns a bare name
 * into a full path, which the static byte helpers take.
 */
#pragma once
// A fresh, empty folder for one test, removed when the test ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("velmora-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // An earlier process with the same id may have left this path behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    // Names of the entries of the folder that start with prefix.
    std::vector<std::string> Entries(const std::string& prefix = "") const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) {
            const std::string name = e.path().filename().string();
            // Searching only at position 0 makes this a starts-with test; an empty prefix matches
            // every name.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    static std::vector<uint8_t> ReadBytes(const std::string& file) {
        // A file that cannot be opened gives an empty vector, just like an empty file.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path path;
};
