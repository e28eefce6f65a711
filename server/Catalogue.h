#pragma once
// What the service knows of the games it serves, read from
// <catalogue dir>/catalogue.json: the leaderboards (id, kind, score range),
// the achievements, the apps of the cross-promotion with their pictures,
// and the rewarded videos (a title, a duration and a few pictures). The
// pictures sit beside the file and are held in memory.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::server {

struct BoardConfig {
    std::string id;
    std::string kind;  // "best" (highest run) or "total" (a running sum the game reports)
    int64_t minScore = 1;
    int64_t maxScore = 0;
};

struct AchievementConfig {
    std::string id;
    std::string title;
};

struct PromotedApp {
    std::string id;       // the store identifier, also the app id of its requests
    std::string title;
    std::string picture;  // file name in the catalogue folder
};

struct RewardedCreative {
    std::string title;
    int seconds = 0;      // 5 to 30
    std::vector<std::string> pictures;
};

struct Picture {
    std::string contentType;
    std::string bytes;
};

class Catalogue {
public:
    // Throws std::runtime_error naming the fault in the file.
    static Catalogue Load(const std::string& folder);

    const BoardConfig* Board(const std::string& id) const;
    const AchievementConfig* Achievement(const std::string& id) const;
    const std::vector<BoardConfig>& Boards() const { return boards; }
    const std::vector<AchievementConfig>& Achievements() const { return achievements; }
    // The apps a request from appId may show: every app but appId itself.
    std::vector<const PromotedApp*> AppsFor(const std::string& appId) const;
    const std::vector<RewardedCreative>& Creatives() const { return creatives; }
    const Picture* FindPicture(const std::string& name) const;

private:
    void LoadPicture(const std::string& folder, const std::string& name);

    std::vector<BoardConfig> boards;
    std::vector<AchievementConfig> achievements;
    std::vector<PromotedApp> apps;
    std::vector<RewardedCreative> creatives;
    std::map<std::string, Picture> pictures;
};

}  // namespace velmora::server
