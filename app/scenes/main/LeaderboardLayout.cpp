/*
 * Builds the leaderboard panel of the game-end menu and describes the pool its rows come from.
 * BuildGameEndLeaderboard makes the panel image, then hangs the two header buttons, the scroll
 * list with its loading icon and the sign-in prompt under it, and leaves pointers to the parts in
 * UIManager's fields. The rows are not made along with the panel: LeaderboardRowObjects hands
 * MakeRow to the pool as a factory, and each cell it fills carries pointers to its own labels. The
 * texts of a row start out empty.
 */
#include "app/scenes/main/LeaderboardLayout.h"

#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/ScrollViewLayout.h"
#include "data/LocalizationManager.h"
#include "data/Localize.h"
#include "platform/ui/UiBuilder.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kPanel{0.07f, 0.11f, 0.21f, 0.94f};
const Color kPanelLight{0.13f, 0.19f, 0.34f, 1.0f};
// Fully opaque, unlike kPanel, so the header buttons and the list do not show through the sign-in
// prompt.
const Color kPromptShade{0.05f, 0.08f, 0.16f, 1.0f};
const Color kGreen{0.27f, 0.76f, 0.42f, 1.0f};
const Color kHeaderButtonColor{0.2f, 0.29f, 0.52f, 1.0f};

constexpr Vector2 kPanelSize{880.0f, 660.0f};
constexpr Vector2 kPanelAt{0.0f, 95.0f};
constexpr Vector2 kListSize{840.0f, 450.0f};
// Below the header buttons and clear of the panel's rounded corners.
constexpr Vector2 kListAt{0.0f, -90.0f};
constexpr int kRowsOnScreen = 5;
constexpr Vector2 kRowSize{840.0f, 90.0f};  // a fifth of the list
constexpr Vector2 kHeaderButton{300.0f, 96.0f};

// The lambda keeps a reference to the owner and a copy of the handler, so the UIManager has to
// live as long as the button can be clicked.
void Bind(ui::Button& button, UIManager& owner, void (UIManager::*handler)()) {
    button.onClick.Attach(&owner, [&owner, handler] { (owner.*handler)(); });
}

ui::Text& RowLabel(engine::SceneObject& row, const char* name, Vector2 box, float x, ui::TextAnchor alignment,
                   bool bold) {
    ui::Text& label = ui::CreateText(row, name, "", 44.0f, kWhite, box, alignment);
    label.face = bold ? ui::FontFace::Bold : ui::FontFace::Regular;
    // A long text stays on one line and shrinks from 44 down to 26 units, since a second line
    // would not fit the row.
    label.settings.wrap = false;
    label.settings.autoSize = true;
    label.settings.minFontSize = 26.0f;
    label.GetRectTransform().anchoredPosition = {x, 0.0f};
    return label;
}

void MakeRow(engine::SceneObject& root) {
    ui::RectTransform& rect = root.AddComponent<ui::RectTransform>();
    rect.sizeDelta = kRowSize;
    UIScrollViewItem& cell = root.AddComponent<UIScrollViewItem>();
    // The cell keeps direct pointers to its parts, so a reused row can be refilled without
    // searching its children.
    cell.itemRect = &rect;
    cell.isLeaderboardItem = true;
    // The picture is 12 units narrower and 10 lower than the cell, which leaves a 10-unit gap
    // between two rows although the cells themselves touch.
    ui::Image& back = ui::CreateImage(root, "LeaderboardRowBack", kPanelLight, {kRowSize.x - 12.0f, kRowSize.y - 10.0f});
    back.cornerRadius = 22.0f;
    back.raycastTarget = false;
    cell.itemLeaderboardBackgroundImage = &back;
    // Taking the boxes about their centres, the rank spans -400 to -270, the name -255 to 195 and
    // the score 200 to 400. The columns do not overlap and stay inside the 828-unit background.
    cell.itemLeaderboardRankLabel = &RowLabel(root, "LeaderboardRowRank", {130, 80}, -335.0f, ui::TextAnchor::MiddleCenter, true);
    ui::Text& name = RowLabel(root, "LeaderboardRowName", {450, 80}, -30.0f, ui::TextAnchor::MiddleLeft, false);
    // A player's name is shown as it was typed: never as a picture or markup.
    name.settings.richText = false;
    cell.itemLeaderboardNameLabel = &name;
    cell.itemLeaderboardScoreLabel = &RowLabel(root, "LeaderboardRowScore", {200, 80}, 300.0f, ui::TextAnchor::MiddleRight, true);
}

UIScrollView& MakeList(engine::SceneObject& panel, UIManager& ui) {
    UIScrollView& view = BuildScrollViewFrame(panel, "Leaderboard", kListSize, ui);
    view.scrollViewRect->anchoredPosition = kListAt;
    view.type = SCROLL_VIEW::LEADERBOARD;
    // Both screen orientations scroll the same way, so turning the device does not change the
    // list's direction.
    view.landscapeScrollDirection = view.portraitScrollDirection = ORIENTATION::VERTICAL;
    view.itemsOnScreen = kRowsOnScreen;
    ui::Text& loading = ui::CreateIcon(panel, "LeaderboardLoadingIcon", UIManager::ICON_LOADING, 110.0f, kWhite, {150, 150});
    loading.GetRectTransform().anchoredPosition = kListAt;
    view.loadingIcon = &loading.GetTransform();
    // Hidden from the start; the view holds its transform, through which it can be shown while
    // rows are awaited.
    loading.Object().SetActive(false);
    return view;
}

ui::Text& HeaderButton(engine::SceneObject& panel, const char* name, const char* caption, float x, UIManager& ui,
                       void (UIManager::*handler)()) {
    ui::ButtonParts button = ui::CreateButton(panel, name, kHeaderButton, kHeaderButtonColor, caption, {}, 44.0f);
    button.background.cornerRadius = kHeaderButton.y * 0.5f;
    button.rect.AnchorAt({0.5f, 1.0f});
    button.rect.anchoredPosition = {x, -70.0f};
    button.label->face = ui::FontFace::Bold;
    Bind(button.button, ui, handler);
    return *button.label;
}

void BuildSignInPrompt(engine::SceneObject& panel, UIManager& ui) {
    ui::Image& prompt = ui::CreateFullScreenImage(panel, "LeaderboardSignInPrompt", kPromptShade);
    // The same radius as the panel's, so the shade does not stick out past the rounded corners.
    prompt.cornerRadius = 56.0f;
    ui::Text& text = ui::CreateText(prompt.Object(), "LeaderboardSignInText", "", 52.0f, kWhite, {760, 200});
    text.settings.autoSize = true;
    text.settings.minFontSize = 28.0f;
    text.GetRectTransform().anchoredPosition = {0.0f, 90.0f};
    Localize& localize = text.Object().AddComponent<Localize>();
    localize.label = &text;
    localize.key = "LEADERBOARD_SIGN_IN";
    ui::ButtonParts signIn = ui::CreateButton(prompt.Object(), "LeaderboardSignInButton", {460, 140}, kGreen,
                                              LocalizationManager::Get("SIGN_IN"), UIManager::ICON_GOOGLE_PLAY_GAMES,
                                              56.0f);
    signIn.background.cornerRadius = 70.0f;
    signIn.rect.anchoredPosition = {0.0f, -110.0f};
    signIn.label->face = ui::FontFace::Bold;
    Localize& caption = signIn.label->Object().AddComponent<Localize>();
    caption.label = signIn.label;
    caption.key = "SIGN_IN";
    Bind(signIn.button, ui, &UIManager::GameEndMenuLeaderboardSignInClicked);
    ui.gameEndMenuLeaderboardSignIn = &prompt.Object();
}

}  // namespace

void BuildGameEndLeaderboard(engine::SceneObject& gameEndMenu, UIManager& ui) {
    ui::Image& panel = ui::CreateImage(gameEndMenu, "GameEndLeaderboard", kPanel, kPanelSize);
    panel.cornerRadius = 56.0f;
    panel.GetRectTransform().anchoredPosition = kPanelAt;
    engine::SceneObject& p = panel.Object();
    ui.gameEndMenuLeaderboardsTimeButtonLabel =
        &HeaderButton(p, "GameEndLeaderboardTimeButton", "Daily", -200.0f, ui, &UIManager::GameEndMenuLeaderboardTimeClicked);
    ui.gameEndMenuLeaderboardsStartButtonLabel = &HeaderButton(p, "GameEndLeaderboardStartButton", "Player", 200.0f, ui,
                                                               &UIManager::GameEndMenuLeaderboardStartClicked);
    ui.gameEndMenuLeaderboardScrollView = &MakeList(p, ui);
    // Built last, because later siblings are drawn over earlier ones and the prompt has to cover
    // the buttons and the list.
    BuildSignInPrompt(p, ui);
}

UIObject LeaderboardRowObjects() {
    UIObject rows;
    rows.type = UI_OBJECT::LEADERBOARD_SCROLL_VIEW_ITEM;
    // The size comes from the scene data and not from kRowsOnScreen, so the pool can hold more
    // rows than the five in view.
    rows.poolSize = MainSceneData::leaderboardRowPoolSize;
    rows.poolTemplate = {"LeaderboardRow", MakeRow};
    return rows;
}
