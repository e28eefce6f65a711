/*
 * Builds the JSON for the sign-in, the leaderboard panel, the stored scores, the achievements, the
 * record button and the last opened page. RegisterSocialDumpFields hands one function for each
 * field to ScriptDriver, which calls them whenever a dump is made, so the values are those of that
 * moment. A field whose manager does not exist is null as a whole; where the manager exists, a
 * missing label or dialog makes just its own entry null.
 */
#include "app/driver/SocialDumpFields.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/driver/ScriptDriver.h"
#include "platform/games/SignInDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AchievementsManager.h"
#include "services/LeaderboardsManager.h"
#include "services/SocialManager.h"
#include "ui/SystemLinkHandler.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

using nlohmann::json;

// Null means there is no label; a label without text gives an empty string instead.
json Label(const engine::ui::Text* label) { return label ? json(label->GetText()) : json(nullptr); }

// Scales 0 to 1 up to 0 to 255 and rounds: 0.5 becomes 127.5 and then 128. Alpha is left out, and
// values outside 0 to 1 are not clamped.
json Rgb(const engine::Color& color) {
    return json::array({std::lround(color.r * 255.0f), std::lround(color.g * 255.0f), std::lround(color.b * 255.0f)});
}

json SocialState() {
    if (!SocialManager::HasInstance()) return nullptr;
    const SocialManager& social = SocialManager::Instance();
    const engine::SignInDialog* dialog = social.Games().ShownDialog();
    // The JSON library makes an object of a braced list when each entry is a pair that starts with
    // a string; an entry of another shape would turn the whole into an array.
    return {{"signedIn", social.IsLoggedInToGooglePlay()},
            {"player", social.GetPlayerId()},
            {"name", social.Games().LocalPlayerName()},
            {"signingIn", social.SigningIn()},
            {"label", Label(social.signInLabel)},
            {"dialog", dialog ? json{{"name", dialog->ProposedName()}} : json(nullptr)}};
}

json Row(const UIScrollViewItem& cell) {
    json row = {{"rank", Label(cell.itemLeaderboardRankLabel)},
                {"name", Label(cell.itemLeaderboardNameLabel)},
                {"score", Label(cell.itemLeaderboardScoreLabel)}};
    row["color"] = cell.itemLeaderboardBackgroundImage ? Rgb(cell.itemLeaderboardBackgroundImage->GetColor()) : json();
    // What the name label draws: tags in a name stay letters.
    row["richText"] = cell.itemLeaderboardNameLabel && cell.itemLeaderboardNameLabel->settings.richText;
    return row;
}

json PanelState() {
    if (!UIManager::HasInstance() || !LeaderboardsManager::HasInstance()) return nullptr;
    const UIManager& ui = UIManager::Instance();
    const LeaderboardsManager& boards = LeaderboardsManager::Instance();
    const UIScrollView* view = ui.gameEndMenuLeaderboardScrollView;
    json rows = json::array();
    // Each cell is dereferenced unchecked, so the list must hold no null pointers.
    for (const UIScrollViewItem* cell : ui.gameEndMenuLeaderboardRows) rows.push_back(Row(*cell));
    // The focused item is asked for only once the view is initialized; until then `focus` is null.
    const UIScrollViewItem* focused = view && view->initialized ? view->GetFocusedItem() : nullptr;
    // For these flags a missing object counts as not shown and gives false, not null.
    return {{"signInPrompt", ui.gameEndMenuLeaderboardSignIn && ui.gameEndMenuLeaderboardSignIn->ActiveSelf()},
            {"loadingIcon", view && view->loadingIcon && view->loadingIcon->Object().ActiveSelf()},
            {"loadingPage", boards.Loading()},
            {"time", Label(ui.gameEndMenuLeaderboardsTimeButtonLabel)},
            {"start", Label(ui.gameEndMenuLeaderboardsStartButtonLabel)},
            {"rows", rows},
            {"focus", focused ? json(focused->index) : json(nullptr)}};
}

json ScoresState() {
    if (!LeaderboardsManager::HasInstance()) return nullptr;
    json scores = json::object();
    // There are just two keys, so with several boards of one kind the last one's score stays.
    for (const Leaderboard& board : LeaderboardsManager::Instance().leaderboards)
        scores[board.isTotalScore ? "total" : "single"] = board.score;
    return scores;
}

json AchievementsState() {
    if (!AchievementsManager::HasInstance()) return nullptr;
    // Starts as an object, so a manager without achievements gives {} and stays distinct from
    // null, which means no manager.
    json list = json::object();
    for (const Achievement& achievement : AchievementsManager::Instance().achievements)
        list[achievement.GooglePlayId] = achievement.progress;
    return list;
}

json RecordButton() {
    if (!UIManager::HasInstance() || !UIManager::Instance().screenrecordButton) return nullptr;
    const engine::ui::Button& button = *UIManager::Instance().screenrecordButton;
    return {{"shown", button.Object().ActiveInHierarchy()}, {"interactable", button.interactable}};
}

}  // namespace

void RegisterSocialDumpFields() {
    ScriptDriver::AddDumpField("social", SocialState);
    ScriptDriver::AddDumpField("leaderboard", PanelState);
    ScriptDriver::AddDumpField("scores", ScoresState);
    ScriptDriver::AddDumpField("achievements", AchievementsState);
    ScriptDriver::AddDumpField("recordButton", RecordButton);
    // The lambda puts the call off until a dump is made; calling LastOpened here would freeze the
    // value at registration.
    ScriptDriver::AddDumpField("opened", [] { return json(SystemLinkHandler::LastOpened()); });
}
