/*
 * Turns a script's text into a checked list of commands, or into one error message. Load refuses
 * what is not a regular file, reads it under a size cap and hands the text to Parse, which cuts
 * comments, splits each line into words and looks the first word up in kSyntax. That table drives
 * the checks of argument count, units and names; `key` and `expect` are checked by hand, as their
 * second word is a fixed keyword. Parsing stops at the first fault, so a caller gets the complete
 * script or none of it.
 */
#include "app/driver/Script.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Quoted.h"
#include "app/frame/GameState.h"

namespace {

// What a number of a command stands for, and so which values it may take.
enum class Unit { Seconds, Frames, Pixels };

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    int numbers;                 // how many numbers follow
    // Only the first `numbers` entries are read; the rest are zero-filled and carry no meaning. A
    // command with more than five numbers needs a longer array.
    std::array<Unit, 5> units;   // what each of them is
    bool takesWord;              // a name follows (after "state" for expect)
};

using U = Unit;
// ScriptDriver::Run indexes a command's numbers without checking how many there are, so the counts
// here must match what Run reads for each kind.
constexpr Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, {U::Seconds}, false},
    {"frames", ScriptCommand::Kind::Frames, 1, {U::Frames}, false},
    {"tap", ScriptCommand::Kind::Tap, 2, {U::Pixels, U::Pixels}, false},
    {"press", ScriptCommand::Kind::Press, 2, {U::Pixels, U::Pixels}, false},
    {"move", ScriptCommand::Kind::Move, 2, {U::Pixels, U::Pixels}, false},
    {"release", ScriptCommand::Kind::Release, 0, {}, false},
    {"drag", ScriptCommand::Kind::Drag, 5, {U::Pixels, U::Pixels, U::Pixels, U::Pixels, U::Seconds}, false},
    {"background", ScriptCommand::Kind::Background, 0, {}, false},
    {"foreground", ScriptCommand::Kind::Foreground, 0, {}, false},
    {"quit", ScriptCommand::Kind::Quit, 0, {}, false},
    {"dump", ScriptCommand::Kind::Dump, 0, {}, false},
    {"click", ScriptCommand::Kind::Click, 0, {}, true},
    {"resize", ScriptCommand::Kind::Resize, 2, {U::Pixels, U::Pixels}, false},
    {"settle", ScriptCommand::Kind::Settle, 0, {}, false},
};

// A window smaller than this shows nothing useful; larger ones no screen has.
constexpr float kSmallestWindowSide = 16.0f;
// Parse's error text for `resize` spells out both window limits, so change it together with them.
constexpr float kLargestWindowSide = 8192.0f;

// Splits at any whitespace. That also drops the carriage return of a Windows line end, which
// survives the binary read in Load.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be a number: for "12px" stof uses two of four characters, so the word is
// refused. stof throws on text without a number and on overflow, but accepts "inf" and "nan",
// which isfinite then turns away. `out` may have been written even when the result is false.
bool ToNumber(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Buttons are named in printable ASCII; a name is at most this long.
constexpr size_t kMaxNameBytes = 100;
bool IsName(const std::string& word) {
    if (word.size() > kMaxNameBytes) return false;
    for (const char c : word)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

// Empty when the value fits its unit; otherwise why it does not.
std::string OutOfRange(Unit unit, float n) {
    // NaN would pass every comparison here, so ToNumber has to reject it first.
    if (n < 0) return "must not be negative";
    switch (unit) {
        case Unit::Seconds:
            if (n > Script::kMaxSeconds) return "is more than " + std::to_string(int(Script::kMaxSeconds)) + " seconds";
            return {};
        case Unit::Frames:
            if (n > Script::kMaxFrames) return "is more than " + std::to_string(int(Script::kMaxFrames)) + " frames";
            // Run casts the count to int, so "2.5" would silently become 2 if it got through.
            if (n != std::floor(n)) return "is not a whole number of frames";
            return {};
        case Unit::Pixels:
            if (n > Script::kMaxCoordinatePixels)
                return "is more than " + std::to_string(int(Script::kMaxCoordinatePixels)) + " pixels";
            return {};
    }
    return {};
}

}  // namespace

std::optional<Script> Script::Load(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    // The kind is looked at before the file is opened: opening a pipe or a
    // device would wait for a writer or read without end.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        error = path + ": cannot open the script";
        return {};
    }
    if (!fs::is_regular_file(status)) {
        error = path + ": the script is not a regular file";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the script";
        return {};
    }
    // Asks for one byte more than the limit: a file of exactly kMaxBytes passes, and a larger one
    // is noticed without reading the rest of it.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
        error = path + ": the script is larger than " + std::to_string(kMaxBytes) + " bytes";
        return {};
    }
    return Parse(path, text, error);
}

// The path is not opened here; it goes into messages and into the script, for faults found during
// play. Text with nothing but blanks and comments gives a script without commands, not an error.
std::optional<Script> Script::Parse(const std::string& path, const std::string& text, std::string& error) {
    Script script;
    script.path = path;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNumber;
        auto fail = [&](const std::string& reason) {
            error = path + ":" + std::to_string(lineNumber) + ": " + reason;
            return std::optional<Script>();
        };
        if (line.size() > kMaxLineBytes)
            return fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // A '#' cuts the line even inside a word: `click Buy#2` becomes `click Buy`, so a button
        // name cannot contain one.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        // Dump is only a starting value; each branch below sets the real kind or fails.
        ScriptCommand cmd{ScriptCommand::Kind::Dump, lineNumber, {}, {}};
        const std::string& verb = words[0];
        if (verb == "key") {
            if (words.size() != 2 || words[1] != "back") return fail("expected 'key back'");
            cmd.kind = ScriptCommand::Kind::KeyBack;
        } else if (verb == "expect") {
            if (words.size() != 3 || words[1] != "state") return fail("expected 'expect state NAME'");
            // NONE is both a state's name and the answer for an unknown name, so the word itself
            // decides which of the two it was.
            if (GameStateFromName(words[2].c_str()) == GAMESTATE::NONE && words[2] != "NONE")
                return fail("unknown game state " + Quoted(words[2]));
            cmd.kind = ScriptCommand::Kind::ExpectState;
            cmd.word = words[2];
        } else {
            const Syntax* syntax = nullptr;
            for (const Syntax& s : kSyntax)
                if (verb == s.name) syntax = &s;
            if (!syntax) return fail("unknown command " + Quoted(verb));
            // The verb counts as a word: `drag` expects 1 + 5 = 6 words, `click` 1 + 0 + 1 = 2.
            // The message leaves the verb out, so `tap 5` reads "takes 2 argument(s), found 1".
            const size_t expected = 1 + syntax->numbers + (syntax->takesWord ? 1 : 0);
            if (words.size() != expected)
                return fail(Quoted(verb) + " takes " + std::to_string(expected - 1) + " argument(s), found " +
                            std::to_string(words.size() - 1));
            cmd.kind = syntax->kind;
            for (int i = 0; i < syntax->numbers; ++i) {
                const std::string& word = words[1 + i];
                float n = 0;
                if (!ToNumber(word, n)) return fail(Quoted(word) + " is not a number");
                if (const std::string why = OutOfRange(syntax->units[i], n); !why.empty())
                    return fail(Quoted(word) + " " + why);
                cmd.numbers.push_back(n);
            }
            if (syntax->takesWord) {
                if (!IsName(words.back())) return fail(Quoted(words.back()) + " is not a button name");
                cmd.word = words.back();
            }
            // The pixel check above still lets 0, 640.5 and 100000 through; a window side needs
            // these tighter bounds.
            if (cmd.kind == ScriptCommand::Kind::Resize)
                for (const float side : cmd.numbers)
                    if (side != std::floor(side) || side < kSmallestWindowSide || side > kLargestWindowSide)
                        return fail("'resize' takes whole pixels from 16 to 8192");
        }
        script.commands.push_back(std::move(cmd));
    }
    return script;
}
