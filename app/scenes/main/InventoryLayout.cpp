/*
 * Lays out the ball picker in two parts that meet on screen: flat canvas panels, and a camera that
 * draws the 3D balls over them. The builders store what they make in the UIManager, which also
 * receives the button taps. The carousel, the inventory panel and the camera object all start
 * inactive. The camera reads the scroll view, the menus and the panel list back from the
 * UIManager, so it has to be built after them. The cells are left to the UI pool, which is given
 * MakeCell to build them.
 */
#include "app/scenes/main/InventoryLayout.h"

#include "app/frame/GameConfig.h"
#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/ScrollViewLayout.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "services/SocialManager.h"
#include "ui/UIManager.h"
#include "ui/UIObjectsCamera.h"
#include "ui/UIScrollView.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGreen{0.27f, 0.76f, 0.42f, 1.0f};
const Color kPanel{0.07f, 0.11f, 0.21f, 0.94f};
const Color kPanelLight{0.13f, 0.19f, 0.34f, 1.0f};
const Color kLockedGrey{0.22f, 0.25f, 0.32f, 1.0f};
// The prices and the lock lie straight on the light track and sky, or on
// the panel's dark backdrop: they sit on dark pills to read on both.
const Color kPriceBack{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Vector2 kPriceBackSize{230.0f, 76.0f};

// ---- Sizes, canvas units ----
constexpr Vector2 kCarouselSize{1080.0f, 560.0f};
constexpr Vector2 kCarouselAt{0.0f, 150.0f};
constexpr int kBallsOnScreen = 3;
constexpr Vector2 kSelectButtonSize{440.0f, 210.0f};
// Measured from the centre of the carousel object, as kCarouselAt is: the view spans y -130 to 430
// and the button -435 to -225, which leaves 95 units between them.
constexpr Vector2 kSelectButtonAt{0.0f, -330.0f};
// A ball model is 0.2 across; these make it about 150 and, centred, 300 units.
constexpr float kBallScale = 750.0f;
constexpr float kFocusedBallScale = 1500.0f;

void MakeCell(engine::SceneObject& root) {
    ui::RectTransform& rect = root.AddComponent<ui::RectTransform>();
    // 360 is 1080 / kBallsOnScreen, so three cells fill the view, and 560 is its full height. The
    // numbers are written out, so change them together with kCarouselSize and kBallsOnScreen.
    rect.sizeDelta = {360.0f, 560.0f};
    UIScrollViewItem& cell = root.AddComponent<UIScrollViewItem>();
    cell.itemRect = &rect;
    engine::SceneObject& container = engine::SceneObject::Create("ItemContainer", &root);
    cell.itemContainer = &container.GetTransform();
    ui::Image& back = ui::CreateImage(root, "ItemPriceBack", kPriceBack, kPriceBackSize);
    back.cornerRadius = kPriceBackSize.y * 0.5f;
    // Neither the pill nor its text takes touches, so a tap or drag that starts on a price still
    // reaches what lies behind it.
    back.raycastTarget = false;
    back.GetRectTransform().AnchorAt({0.5f, 0.0f});
    back.GetRectTransform().anchoredPosition = {0.0f, 22.0f};
    // The price text is a child of the pill, so this one switch hides both. The cell keeps a
    // pointer to each: one to show, one to fill.
    back.Object().SetActive(false);
    cell.itemButtonLabelBack = &back.Object();
    ui::Text& price = ui::CreateText(back.Object(), "ItemPrice", "", 48.0f, kWhite, kPriceBackSize);
    price.face = ui::FontFace::Bold;
    price.raycastTarget = false;
    cell.itemButtonLabel = &price;
}

// The owner is both the key of the subscription and the object called. It is captured by
// reference, so it must outlive the button's clicks; the handler is copied.
void Bind(ui::Button& button, UIManager& owner, void (UIManager::*handler)()) {
    button.onClick.Attach(&owner, [&owner, handler] { (owner.*handler)(); });
}

UIScrollView& MakeScrollView(engine::SceneObject& carousel, UIManager& ui) {
    UIScrollView& view = BuildScrollViewFrame(carousel, "Inventory", kCarouselSize, ui);
    view.type = SCROLL_VIEW::ITEMS;
    view.landscapeScrollDirection = view.portraitScrollDirection = ORIENTATION::HORIZONTAL;
    view.itemsOnScreen = kBallsOnScreen;
    view.scaleItems = true;
    view.nonfocusedItemScale = Vector3(kBallScale);
    // At this scale the centred ball is 300 units across in a 360-unit cell, which leaves 30 units
    // on each side before its neighbours' cells begin.
    view.focusedItemScale = Vector3(kFocusedBallScale);
    view.nonfocusedItemPosition = {0.0f, 40.0f, 0.0f};
    view.focusedItemPosition = {0.0f, 40.0f, -200.0f};
    return view;
}

}  // namespace

// Sets inventoryScrollView, whose viewport BuildUI3DObjectsCamera fits the camera to, so call this
// one first.
void BuildInventoryCarousel(engine::SceneObject& safeArea, UIManager& ui) {
    ui::RectTransform& carousel = ui::CreateUiObject(safeArea, "InventoryCarousel", {1080.0f, 1100.0f});
    carousel.anchoredPosition = {0.0f, 0.0f};
    ui::RectTransform& holder = ui::CreateUiObject(carousel.Object(), "InventoryCarouselArea", kCarouselSize);
    holder.anchoredPosition = kCarouselAt;
    ui.inventoryScrollView = &MakeScrollView(holder.Object(), ui);

    // Above the centred ball, beside it: the balls are drawn over the menu.
    ui::Image& lockBack = ui::CreateImage(holder.Object(), "LockIcon", kPriceBack, {120, 120});
    lockBack.cornerRadius = 60.0f;
    lockBack.raycastTarget = false;
    // Keeps the lock clear of the centred ball. The ball has its centre at (0, 40) and a radius of
    // 150; the lock's centre is about 255 units away, more than the two radii together (150 + 60 =
    // 210).
    lockBack.GetRectTransform().anchoredPosition = {170.0f, 230.0f};
    ui::Text& lock = ui::CreateIcon(lockBack.Object(), "LockGlyph", UIManager::ICON_LOCK, 70.0f, kWhite, {120, 120});
    lock.raycastTarget = false;
    ui.lockIcon = &lockBack.Object();
    lockBack.Object().SetActive(false);

    // Named as the play button it is for an owned ball.
    ui::ButtonParts select = ui::CreateButton(carousel.Object(), "PlayButton", kSelectButtonSize, kGreen);
    select.background.cornerRadius = kSelectButtonSize.y * 0.5f;
    select.rect.anchoredPosition = kSelectButtonAt;
    Bind(select.button, ui, &UIManager::InventoryMenuSelectButtonClicked);
    // The icon and the price both cover the whole button, one over the other. The price starts
    // empty, so at first just the icon reads; the menu gets both labels to switch between them.
    ui::Text& icon = ui::CreateIcon(select.rect.Object(), "PlayButtonIcon", UIManager::ICON_PLAY, 100.0f, kWhite,
                                    kSelectButtonSize);
    icon.raycastTarget = false;
    ui::Text& price = ui::CreateText(select.rect.Object(), "PlayButtonPrice", "", 90.0f, kWhite, kSelectButtonSize);
    price.face = ui::FontFace::Bold;
    price.raycastTarget = false;
    ui.inventoryMenuSelectButton = &select.button;
    ui.inventoryMenuSelectButtonRect = &select.rect;
    ui.inventoryMenuSelectButtonIconLabel = &icon;
    ui.inventoryMenuSelectButtonLabel = &price;
    ui.lockedItemMaterial = engine::Material::Create("LockedBall", engine::Material::Shading::Lit, kLockedGrey);
    ui.inventoryCarousel = &carousel.Object();
    carousel.Object().SetActive(false);
}

void BuildInventoryMenu(engine::SceneObject& safeArea, UIManager& ui) {
    ui::Image& panel = ui::CreateFullScreenImage(safeArea, "InventoryMenu", kPanel);
    ui.inventoryMenu = &panel.GetRectTransform();
    ui::Text& title = ui::CreateIcon(panel.Object(), "InventoryTitle", UIManager::ICON_INVENTORY, 150.0f, kWhite,
                                     {300, 200});
    title.GetRectTransform().anchoredPosition = {0.0f, 690.0f};
    ui::Text& name = ui::CreateText(panel.Object(), "InventoryItemName", "", 60.0f, kWhite, {900, 100});
    name.GetRectTransform().anchoredPosition = {0.0f, 540.0f};
    ui.inventoryMenuItemNameLabel = &name;
    ui::Text& description = ui::CreateText(panel.Object(), "InventoryItemDescription", "", 40.0f, kWhite, {900, 80});
    // With a height of 80 the text ends at y 430, exactly the top edge of the carousel's view. A
    // taller or lower label would run under the balls.
    description.GetRectTransform().anchoredPosition = {0.0f, 470.0f};
    ui.inventoryMenuItemDescriptionLabel = &description;
    ui::ButtonParts back = ui::CreateButton(panel.Object(), "InventoryBackButton", {190, 190}, kPanelLight, {},
                                            UIManager::ICON_BACK, 68.0f);
    back.background.cornerRadius = 95.0f;
    // The top of this button is at y -545, which is 110 units below the select button's lower edge
    // at -435.
    back.rect.anchoredPosition = {0.0f, -640.0f};
    Bind(back.button, ui, &UIManager::InventoryBackClicked);
    panel.Object().SetActive(false);
}

// Needs canvasMain, mainMenu, inventoryMenu and the panels list filled in beforehand: both menus
// are dereferenced without a test, and the list is read once, so a panel added later would not
// hide the balls. The two menus are left out of the covering panels because the carousel shows
// together with them.
void BuildUI3DObjectsCamera(engine::Scene& scene, UIManager& ui) {
    engine::SceneObject& object = scene.CreateObject("UI3DObjectsCamera");
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    // Over the main canvas, clearing only depth, straight (no bend, no fog).
    camera.depth = 200;
    camera.clearMode = engine::Camera::ClearMode::DepthOnly;
    camera.bend = false;
    camera.fog.enabled = false;
    // The layer is looked up by name, so the layer table must be registered by now. Objects on
    // other layers are not drawn by this camera.
    camera.cullingMask = engine::Camera::LayerBit(engine::Engine::Get().GetLayers().NameToLayer("UI3DObjects"));
    UIObjectsCamera& fit = object.AddComponent<UIObjectsCamera>();
    fit.camera = &camera;
    fit.canvas = ui.canvasMain;
    // Without a carousel the camera is still built, with no viewport rect to fit to.
    fit.viewRect = ui.inventoryScrollView ? ui.inventoryScrollView->scrollViewRect : nullptr;
    // Panels drawn over the carousel hide its balls while they show.
    for (engine::SceneObject* panel : ui.panels)
        if (panel != &ui.mainMenu->Object() && panel != &ui.inventoryMenu->Object()) fit.coveringPanels.push_back(panel);
    // So does the games service's sign-in dialog.
    if (SocialManager::HasInstance()) fit.coveringPanels.push_back(&SocialManager::Instance().Games().DialogObject());
    ui.ui3DObjectsCamera = &object;
    object.SetActive(false);
}

UIObjectList InventoryUIObjects() {
    UIObjectList list;
    UIObject cells;
    cells.type = UI_OBJECT::SCROLL_VIEW_ITEM;
    cells.poolSize = MainSceneData::collectionRowPoolSize;
    // MakeCell is handed over as a function, not called here: it adds the components to whatever
    // root object the pool passes in.
    cells.poolTemplate = {"InventoryCell", MakeCell};
    list.push_back(std::move(cells));
    return list;
}
