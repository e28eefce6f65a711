// The service's own screens, opened by the game in the system browser: the
// leaderboards with their spans, and a player's achievements.
#include <map>

#include "server/HtmlText.h"
#include "server/PageWindow.h"
#include "server/Service.h"
#include "server/Spans.h"
#include "server/Tokens.h"

namespace velmora::server {

namespace {

constexpr int kRowsPerBoard = 50;

// Collects the ids first so that the store is asked once per page, not once per row. The player's
// own id may appear twice in the list; the map holds one entry for it.
std::map<std::string, std::string> NamesOf(Service& service, const StoredPage& page) {
    std::vector<std::string> ids;
    for (const ScoreRow& row : page.rows) ids.push_back(row.player);
    if (page.own) ids.push_back(page.own->player);
    std::map<std::string, std::string> names;
    for (const Profile& profile : service.GetStore().Profiles(ids)) names[profile.player] = profile.name;
    return names;
}

// A player without a profile in the map gets an empty name cell. The name is the one cell that
// needs Escape, as the others are numbers or a formatted day.
std::string RowHtml(const ScoreRow& row, const std::map<std::string, std::string>& names, const std::string& me) {
    const auto name = names.find(row.player);
    return std::string(row.player == me ? "<tr class=\"me\">" : "<tr>") + "<td>" + std::to_string(row.rank) +
           "</td><td>" + Escape(name == names.end() ? "" : name->second) + "</td><td>" + std::to_string(row.score) +
           "</td><td>" + DayText(row.setAt) + "</td></tr>\n";
}

std::string BoardHtml(Service& service, const BoardConfig& board, Span span, const std::string& me) {
    StoredPage page = service.GetStore().LoadPage(SpanAt(board.id, span, service.Now()), PageStart::Top, me,
                                                  kRowsPerBoard);
    // This ranks page.rows only; page.own keeps the rank it came with from LoadPage.
    AssignRanks(page);
    const std::map<std::string, std::string> names = NamesOf(service, page);
    std::string html = "<h2>" + Escape(board.id) + "</h2>\n<table><tr><th>Rank</th><th>Name</th><th>Score</th>"
                       "<th>Day</th></tr>\n";
    // Tracks whether the player is among the top rows, so that the own row is added below the
    // table's last row only when missing: a player ranked 73rd follows the 50 rows, one ranked 8th
    // is not repeated.
    bool meShown = false;
    for (const ScoreRow& row : page.rows) {
        html += RowHtml(row, names, me);
        meShown = meShown || row.player == me;
    }
    if (page.own && !meShown) html += RowHtml(*page.own, names, me);
    if (page.rows.empty()) html += "<tr><td colspan=\"4\">No scores yet</td></tr>\n";
    return html + "</table>\n";
}

void Leaderboards(Service& service, const httplib::Request& request, httplib::Response& response) {
    // Without a span this screen shows the daily boards, while the JSON page route falls back to
    // all-time.
    const std::optional<Span> span = ParseSpan(request.has_param("span") ? request.get_param_value("span") : "daily");
    std::string me = request.get_param_value("player");
    // The id comes from the query without a sign-in and only picks the row to highlight or add. It
    // is joined into the links unescaped, so anything that is not a player id has to be dropped
    // first.
    if (!Tokens::IsPlayerId(me)) me.clear();
    if (!span) return Service::Fail(response, 400, "span is daily, weekly or all-time");
    std::string html = PageHead("Velmora leaderboards") + "<h1>Leaderboards</h1>\n<nav>";
    // The player is carried along in each link, so switching spans keeps the highlighted row. The
    // span on show is bold text instead of a link.
    for (const Span each : {Span::Daily, Span::Weekly, Span::AllTime}) {
        const std::string link = std::string("/boards?span=") + SpanName(each) + (me.empty() ? "" : "&player=" + me);
        html += each == *span ? std::string("<b>") + SpanName(each) + "</b> "
                              : "<a href=\"" + link + "\">" + SpanName(each) + "</a> ";
    }
    html += "</nav>\n";
    for (const BoardConfig& board : service.GetCatalogue().Boards()) html += BoardHtml(service, board, *span, me);
    response.set_content(html + PageFoot(), "text/html; charset=utf-8");
}

void PlayerAchievements(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::string player = request.matches[1];
    const std::optional<std::string> name = service.GetStore().Name(player);
    if (!name) return Service::Fail(response, 404, "no such player");
    // Indexed by achievement id because the table follows the catalogue: achievements the player
    // has not touched are still listed, and stored rows whose id the catalogue lacks are left out.
    std::map<std::string, AchievementRow> reached;
    for (const AchievementRow& row : service.GetStore().Achievements(player)) reached[row.achievement] = row;
    std::string html = PageHead("Velmora achievements") + "<h1>Achievements of " + Escape(*name) +
                       "</h1>\n<table><tr><th>Achievement</th><th>Progress</th><th>Unlocked</th></tr>\n";
    for (const AchievementConfig& achievement : service.GetCatalogue().Achievements()) {
        const auto row = reached.find(achievement.id);
        const double progress = row == reached.end() ? 0 : row->second.progress;
        // 0 stands for not unlocked and selects the "open" cell below.
        const int64_t completedAt = row == reached.end() ? 0 : row->second.completedAt;
        // The title falls back to the id when the catalogue gives none. Progress is cut, not
        // rounded, so 99.9 shows as 99%.
        html += "<tr><td>" + Escape(achievement.title.empty() ? achievement.id : achievement.title) + "</td><td>" +
                std::to_string(static_cast<int>(progress)) + "%</td><td class=\"" +
                (completedAt ? "done\">" + DayText(completedAt) : std::string("open\">not yet")) + "</td></tr>\n";
    }
    response.set_content(html + "</table>\n" + PageFoot(), "text/html; charset=utf-8");
}

}  // namespace

// The pattern admits exactly 24 lower-case hex digits, so other ids never reach
// PlayerAchievements. The handlers keep a reference to service, which must outlive the server.
void AddPageRoutes(httplib::Server& server, Service& service) {
    server.Get("/boards", [&](const auto& request, auto& response) { Leaderboards(service, request, response); });
    server.Get(R"(/players/([0-9a-f]{24})/achievements)",
               [&](const auto& request, auto& response) { PlayerAchievements(service, request, response); });
}

}  // namespace velmora::server
