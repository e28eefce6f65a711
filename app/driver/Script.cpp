#include "app/driver/Script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/frame/GameState.h"

namespace {

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    int numbers;      // how many numbers follow
    bool takesWord;   // a name follows (after "state" for expect)
};

constexpr Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, false},
    {"frames", ScriptCommand::Kind::Frames, 1, false},
    {"tap", ScriptCommand::Kind::Tap, 2, false},
    {"press", ScriptCommand::Kind::Press, 2, false},
    {"move", ScriptCommand::Kind::Move, 2, false},
    {"release", ScriptCommand::Kind::Release, 0, false},
    {"drag", ScriptCommand::Kind::Drag, 5, false},
    {"background", ScriptCommand::Kind::Background, 0, false},
    {"foreground", ScriptCommand::Kind::Foreground, 0, false},
    {"quit", ScriptCommand::Kind::Quit, 0, false},
    {"dump", ScriptCommand::Kind::Dump, 0, false},
    {"click", ScriptCommand::Kind::Click, 0, true},
    {"resize", ScriptCommand::Kind::Resize, 2, false},
};

// A window smaller than this shows nothing useful; larger ones no screen has.
constexpr float kSmallestWindowSide = 16.0f;
constexpr float kLargestWindowSide = 8192.0f;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ToNumber(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the script";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(path, text.str(), error);
}

std::optional<Script> Script::Parse(const std::string& path, const std::string& text, std::string& error) {
    Script script;
    script.path = path;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        auto fail = [&](const std::string& reason) {
            error = path + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::optional<Script>();
        };
        ScriptCommand cmd{ScriptCommand::Kind::Dump, lineNumber, {}, {}};
        const std::string& verb = words[0];
        if (verb == "key") {
            if (words.size() != 2 || words[1] != "back") return fail("expected 'key back'");
            cmd.kind = ScriptCommand::Kind::KeyBack;
        } else if (verb == "expect") {
            if (words.size() != 3 || words[1] != "state") return fail("expected 'expect state NAME'");
            if (GameStateFromName(words[2].c_str()) == GAMESTATE::NONE && words[2] != "NONE")
                return fail("unknown game state '" + words[2] + "'");
            cmd.kind = ScriptCommand::Kind::ExpectState;
            cmd.word = words[2];
        } else {
            const Syntax* syntax = nullptr;
            for (const Syntax& s : kSyntax)
                if (verb == s.name) syntax = &s;
            if (!syntax) return fail("unknown command '" + verb + "'");
            const size_t expected = 1 + syntax->numbers + (syntax->takesWord ? 1 : 0);
            if (words.size() != expected)
                return fail("'" + verb + "' takes " + std::to_string(expected - 1) + " argument(s), found " +
                            std::to_string(words.size() - 1));
            cmd.kind = syntax->kind;
            for (int i = 0; i < syntax->numbers; ++i) {
                float n = 0;
                if (!ToNumber(words[1 + i], n)) return fail("'" + words[1 + i] + "' is not a number");
                if (n < 0) return fail("'" + words[1 + i] + "' must not be negative");
                cmd.numbers.push_back(n);
            }
            if (syntax->takesWord) cmd.word = words.back();
            if (cmd.kind == ScriptCommand::Kind::Resize)
                for (const float side : cmd.numbers)
                    if (side != std::floor(side) || side < kSmallestWindowSide || side > kLargestWindowSide)
                        return fail("'resize' takes whole pixels from 16 to 8192");
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}
