/*
 * Reads catalogue.json once, checks each entry and pulls the pictures it names into memory, then
 * answers lookups from those containers without touching the disk again. Load either returns a
 * complete catalogue or throws, so a caller never holds a half-read one. The lookups return
 * pointers into the catalogue's own containers, which are valid only while it lives.
 */
#include "server/Catalogue.h"

#include "platform/net/ServiceAnswers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include <cctype>

namespace velmora::server {

namespace {

using nlohmann::json;

// Scores travel as JSON numbers and live in Redis as doubles: above 2^53 they
// would no longer be exact.
constexpr int64_t kLargestExactScore = (int64_t{1} << 53) - 1;

// Binary mode matters because pictures come through here as well as the JSON text: no line-ending
// translation may change their bytes.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name is appended to the catalogue folder, so a slash is refused and so is a leading dot,
// which rules out "..". The cast to unsigned char is needed because std::isalnum is undefined for
// negative values, which bytes above 127 may be in a plain char.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// The endings are matched by case, so "a.PNG" throws and stops the load.
std::string ContentTypeOf(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    throw std::runtime_error("picture " + name + " is neither .png nor .jpg");
}

bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// Throws std::runtime_error, which Load's handler for json::exception does not catch, so the
// message reaches the caller unchanged.
void Require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error("catalogue.json: " + what);
}

// A missing id or kind makes at() throw a json::exception, which Load turns into an error naming
// the file. The range may be left out: an entry with only "min": 0 accepts 0 to 9007199254740991.
BoardConfig ReadBoard(const json& item) {
    BoardConfig board{item.at("id").get<std::string>(), item.at("kind").get<std::string>(),
                      item.value("min", int64_t{1}), item.value("max", kLargestExactScore)};
    Require(IsPlainId(board.id), "board id '" + board.id + "' is not plain");
    Require(board.kind == "best" || board.kind == "total", "board " + board.id + ": kind is best or total");
    // ReportScore relies on this when it casts maxScore to uint64_t: a negative maximum would
    // become a huge limit there.
    Require(board.minScore >= 0 && board.minScore <= board.maxScore && board.maxScore <= kLargestExactScore,
            "board " + board.id + ": 0 <= min <= max <= 2^53-1");
    return board;
}

}  // namespace

// Sections that are absent count as empty lists, so "{}" loads as an empty catalogue. Repeated ids
// are not refused; Board and Achievement then return the first entry.
Catalogue Catalogue::Load(const std::string& folder) {
    Catalogue catalogue;
    json root;
    try {
        root = json::parse(ReadWhole(folder + "/catalogue.json"));
        for (const json& item : root.value("boards", json::array())) catalogue.boards.push_back(ReadBoard(item));
        for (const json& item : root.value("achievements", json::array())) {
            AchievementConfig achievement{item.at("id").get<std::string>(), item.value("title", std::string())};
            Require(IsPlainId(achievement.id), "achievement id '" + achievement.id + "' is not plain");
            catalogue.achievements.push_back(achievement);
        }
        for (const json& item : root.value("apps", json::array())) {
            PromotedApp app{item.at("id").get<std::string>(), item.value("title", std::string()),
                            item.at("picture").get<std::string>()};
            // The game opens an app's store page by this id and refuses any
            // other form, so an app it cannot open is refused here, at start.
            Require(engine::ServiceAnswers::IsPlainPackageName(app.id),
                    "app id '" + app.id + "' is not a store id (letters, digits, '.' and '_', up to 128)");
            catalogue.LoadPicture(folder, app.picture);
            catalogue.apps.push_back(app);
        }
        for (const json& item : root.value("rewarded", json::array())) {
            RewardedCreative creative{item.at("title").get<std::string>(), item.at("seconds").get<int>(),
                                      item.at("pictures").get<std::vector<std::string>>()};
            Require(creative.seconds >= 5 && creative.seconds <= 30, "a rewarded video lasts 5 to 30 seconds");
            Require(!creative.pictures.empty(), "a rewarded video has at least one picture");
            for (const std::string& picture : creative.pictures) catalogue.LoadPicture(folder, picture);
            catalogue.creatives.push_back(creative);
        }
    } catch (const json::exception& error) {
        // The JSON library's messages do not say which file was being read, so the path is added
        // here.
        throw std::runtime_error(folder + "/catalogue.json: " + error.what());
    }
    return catalogue;
}

// An app and several videos may name the same picture; it is read once and shared under its name.
void Catalogue::LoadPicture(const std::string& folder, const std::string& name) {
    Require(IsPlainFileName(name), "picture name '" + name + "' is not a plain file name");
    if (pictures.count(name)) return;
    // The content type is worked out first, so a file with an unsupported ending is refused before
    // it is read.
    pictures[name] = Picture{ContentTypeOf(name), ReadWhole(folder + "/" + name)};
}

// Gives nullptr for an unknown id, which the board routes answer with 404.
const BoardConfig* Catalogue::Board(const std::string& id) const {
    for (const BoardConfig& board : boards)
        if (board.id == id) return &board;
    return nullptr;
}

const AchievementConfig* Catalogue::Achievement(const std::string& id) const {
    for (const AchievementConfig& achievement : achievements)
        if (achievement.id == id) return &achievement;
    return nullptr;
}

// An appId that is not in the catalogue filters nothing out, so the result is then the whole list,
// in file order.
std::vector<const PromotedApp*> Catalogue::AppsFor(const std::string& appId) const {
    std::vector<const PromotedApp*> result;
    for (const PromotedApp& app : apps)
        if (app.id != appId) result.push_back(&app);
    return result;
}

// A requested name is only compared with the names loaded at start and never becomes a path.
const Picture* Catalogue::FindPicture(const std::string& name) const {
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : &found->second;
}

}  // namespace velmora::server
