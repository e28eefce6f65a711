// The folders' layers, as the README's layer picture draws them: each
// folder may include the folders below it and never one above. The build's
// libraries keep most of this by linking; this test also catches a header
// included across a line, which links fine and still ties the layers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct LayerRule {
    std::string folder;                  // files under this folder...
    std::vector<std::string> forbidden;  // ...include nothing under these
};

// "app/" stands for the start-up code, the scenes and the driver: every
// part of app/ but app/frame/, which everyone may include.
const std::vector<LayerRule> kRules = {
    {"platform/", {"app/", "data/", "device/", "gameplay/", "services/", "ui/"}},
    {"app/frame/", {"app/", "data/", "device/", "gameplay/", "services/", "ui/"}},
    {"device/", {"app/", "gameplay/", "ui/"}},
    {"data/", {"app/", "gameplay/", "ui/"}},
    {"services/", {"app/", "gameplay/", "ui/"}},
    {"gameplay/", {"app/", "ui/"}},
    {"ui/", {"app/"}},
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool Forbidden(const LayerRule& rule, const std::string& included) {
    if (StartsWith(included, "app/frame/") && rule.folder != "platform/") return false;
    for (const std::string& line : rule.forbidden)
        if (StartsWith(included, line)) return true;
    return false;
}

// Every include of the tree under root that crosses a line, as
// "file: included".
std::vector<std::string> CrossingIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> crossings;
    for (const LayerRule& rule : kRules) {
        const fs::path folder = root / rule.folder;
        if (!fs::is_directory(folder)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);)
                if (std::regex_search(line, match, include) && Forbidden(rule, match[1].str()))
                    crossings.push_back(fs::relative(entry.path(), root).string() + ": " + match[1].str());
        }
    }
    return crossings;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(LayerRules, NoFileOfTheGameIncludesAcrossALine) {
    const std::vector<std::string> crossings = CrossingIncludes(fs::current_path());
    std::string list;
    for (const std::string& c : crossings) list += "\n  " + c;
    EXPECT_TRUE(crossings.empty()) << "includes across a layer line:" << list;
    EXPECT_TRUE(fs::is_directory(fs::current_path() / "gameplay")) << "run from the source tree";
}

TEST(LayerRules, TheCheckFindsEachKindOfCrossing) {
    const fs::path root = fs::temp_directory_path() / ("velmora-layers-" + std::to_string(::getpid()));
    Write(root / "gameplay/ball/Ball.cpp", "#include \"ui/UIManager.h\"\n#include \"app/frame/GameConfig.h\"\n");
    Write(root / "platform/core/Engine.cpp", "#include \"app/frame/GameConfig.h\"\n");
    Write(root / "data/Data.cpp", "  #  include \"app/driver/ScriptDriver.h\"\n#include \"device/HardwareManager.h\"\n");
    Write(root / "ui/Menu.cpp", "#include \"app/scenes/main/MainScene.h\"\n#include <app/Game.h>\n");
    const std::vector<std::string> expected = {
        "platform/core/Engine.cpp: app/frame/GameConfig.h",
        "data/Data.cpp: app/driver/ScriptDriver.h",
        "gameplay/ball/Ball.cpp: ui/UIManager.h",
        "ui/Menu.cpp: app/scenes/main/MainScene.h",
    };
    EXPECT_EQ(CrossingIncludes(root), expected);
    fs::remove_all(root);
}

}  // namespace
