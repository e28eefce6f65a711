// Leaderboards: the configured boards, score reports and pages.
#include "server/JsonWriter.h"
#include "server/PageWindow.h"
#include "server/Service.h"
#include "server/Spans.h"

namespace velmora::server {

namespace {

using nlohmann::json;

// The rank is written as it stands, so LoadPage runs AssignRanks before the page gets here.
void WriteRow(JsonWriter& out, const ScoreRow& row) {
    out.BeginObject().Key("player").String(row.player).Key("rank").Int(row.rank);
    out.Key("score").Int(row.score).Key("time").Int(row.setAt).EndObject();
}

// When the page has no own row the member is still written, as null, so a client finds the same
// four members in either case.
std::string PageJson(const std::string& board, Span span, const StoredPage& page) {
    JsonWriter out;
    out.BeginObject().Key("board").String(board).Key("own");
    if (page.own) WriteRow(out, *page.own);
    else out.Null();
    out.Key("rows").BeginArray();
    for (const ScoreRow& row : page.rows) WriteRow(out, row);
    out.EndArray().Key("span").String(SpanName(span)).EndObject();
    return out.Take();
}

void ListBoards(Service& service, httplib::Response& response) {
    json boards = json::array();
    for (const BoardConfig& board : service.GetCatalogue().Boards())
        boards.push_back({{"id", board.id}, {"kind", board.kind}, {"min", board.minScore}, {"max", board.maxScore}});
    Service::Reply(response, 200, {{"boards", boards}});
}

// The board is looked up before the player, so an unknown id gets 404 whether or not the request
// is signed in. Where SignedIn or BodyObject gives nothing, the handler returns without writing,
// relying on them to have filled the response.
void ReportScore(Service& service, const httplib::Request& request, httplib::Response& response) {
    const BoardConfig* board = service.GetCatalogue().Board(request.matches[1]);
    if (!board) return Service::Fail(response, 404, "no such board");
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    const std::optional<json> body = Service::BodyObject(request, response);
    if (!body) return;
    const auto score = body->find("score");
    // A number written with a fraction, such as 5.0, parses as floating point and is refused here,
    // as is an integer too big for 64 bits.
    if (score == body->end() || !score->is_number_integer())
        return Service::Fail(response, 400, "score is a whole number");
    // Non-negative JSON integers parse as unsigned, so the upper limit is compared in uint64_t
    // before narrowing: 18446744073709551615 read as int64_t would come out as -1. The cast of
    // maxScore keeps its value because ReadBoard refuses a negative one.
    const bool tooLarge = score->is_number_unsigned() && score->get<uint64_t>() > uint64_t(board->maxScore);
    const int64_t value = tooLarge ? 0 : score->get<int64_t>();
    if (tooLarge || value < board->minScore || value > board->maxScore)
        return Service::Fail(response, 400, "score outside the board's range");
    // One clock reading serves both the spans and the stored time, so a report made just as a day
    // ends cannot be filed under one day and stamped with the next.
    const int64_t now = service.Now();
    service.GetStore().ReportScore(SpansAt(board->id, now), *player, value, now);
    Service::Reply(response, 200, {{"board", board->id}, {"accepted", true}});
}

void LoadPage(Service& service, const httplib::Request& request, httplib::Response& response) {
    const BoardConfig* board = service.GetCatalogue().Board(request.matches[1]);
    if (!board) return Service::Fail(response, 404, "no such board");
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    const std::optional<Span> span =
        ParseSpan(request.has_param("span") ? request.get_param_value("span") : "all-time");
    if (!span) return Service::Fail(response, 400, "span is daily, weekly or all-time");
    const std::string startText = request.has_param("start") ? request.get_param_value("start") : "top";
    if (startText != "top" && startText != "player") return Service::Fail(response, 400, "start is top or player");
    int rows = kMaxRows;
    if (request.has_param("rows")) {
        const std::string text = request.get_param_value("rows");
        // Digits only, and at most three of them, keep std::stoi from throwing. "999" converts and
        // is then refused by the range check, while "007" counts as 7.
        if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
            return Service::Fail(response, 400, "rows is 1 to 100");
        rows = std::stoi(text);
        if (rows < 1 || rows > kMaxRows) return Service::Fail(response, 400, "rows is 1 to 100");
    }
    const PageStart start = startText == "top" ? PageStart::Top : PageStart::AroundPlayer;
    StoredPage page = service.GetStore().LoadPage(SpanAt(board->id, *span, service.Now()), start, *player, rows);
    AssignRanks(page);
    response.status = 200;
    response.set_content(PageJson(board->id, *span, page), "application/json");
}

}  // namespace

// The lambdas hold service by reference, so it must outlive the server's use of these routes.
// Group 1 of each pattern is the board id, a single path segment without a slash, which the
// handlers read as matches[1].
void AddBoardRoutes(httplib::Server& server, Service& service) {
    server.Get("/v1/boards", [&](const auto&, auto& response) { ListBoards(service, response); });
    server.Post(R"(/v1/boards/([^/]+)/scores)",
                [&](const auto& request, auto& response) { ReportScore(service, request, response); });
    server.Get(R"(/v1/boards/([^/]+))", [&](const auto& request, auto& response) { LoadPage(service, request, response); });
}

}  // namespace velmora::server
