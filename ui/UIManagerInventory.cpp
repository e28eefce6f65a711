// The ball carousel on the main menu and the inventory panel: filling the
// carousel from the collection, what the centred ball shows, the button
// that plays with an owned ball or buys a locked one, and how the outcomes
// of a purchase are shown.
#include <string>

#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "data/InAppPurchaseManager.h"
#include "data/LocalizationManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

using IAP = InAppPurchaseManager;

// The unlock: a turn of the bought ball and a pulse, later for a video so
// that they play once the video's message is read.
constexpr float kVideoUnlockWaitSeconds = 3.1f;
constexpr float kCoinUnlockSoundDelaySeconds = 0.4f;
// The pulse after a video starts at 3.1 s, so this sound falls 0.3 s into it; after a coin
// purchase the pulse starts at once and the sound follows 0.4 s later. Change these delays
// together with the wait.
constexpr float kVideoUnlockSoundDelaySeconds = 3.4f;
constexpr float kUnlockSpinSeconds = 1.1f;
constexpr float kUnlockPulseSeconds = 0.6f;
constexpr float kUnlockPulseScale = 1.4f;
constexpr float kShortageShakeX = -10.0f;
constexpr float kShortageShakeSeconds = 0.1f;

// The layer is stored per object, so the walk goes down through every level and not just the
// direct children.
void SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.layer = layer;
    for (engine::Transform* child : object.GetTransform().Children()) SetLayerRecursively(child->Object(), layer);
}

// The body takes the material; the band shows only on an owned ball, so that
// a locked one is a plain silhouette.
void SetBallMaterial(engine::SceneObject& model, const engine::MaterialPtr& material, bool owned) {
    // A model without a renderer of its own keeps its look, but its parts are still switched. Only
    // direct children are reached; anything nested deeper is left as it is.
    if (auto* body = model.GetComponent<engine::MeshRenderer>()) body->material = material;
    for (engine::Transform* child : model.GetTransform().Children())
        if (auto* part = child->Object().GetComponent<engine::MeshRenderer>()) part->SetEnabled(owned);
}

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A cell's price, on its backing; an owned ball shows neither.
void ShowCellLabel(UIScrollViewItem& cell, const std::string& text) {
    // The text is written even when it is empty, so a cell reused from the pool does not keep the
    // price of the ball it held before.
    SetText(cell.itemButtonLabel, text);
    if (cell.itemButtonLabelBack) cell.itemButtonLabelBack->SetActive(!text.empty());
}

// Gives the number followed directly by the currency's sprite tag, so a price of 250 becomes "250"
// plus the tag, with no space between.
std::string PriceText(const Purchase& purchase) {
    return std::to_string(purchase.PriceAsInt()) + IAP::Instance().GetCurrency(purchase.currency).bigTextSpriteTag;
}

}  // namespace

// The first argument is the key under which each handler is stored, and DetachInventoryEvents
// removes by that same key. The lambdas hold a bare pointer to this manager, so they must be
// detached before it goes away, and an event added here needs its counterpart there.
void UIManager::AttachInventoryEvents() {
    UIScrollView::OnScrollViewFocused.Attach(
        this, [this](UIScrollView* view, UIScrollViewItem* cell) { OnScrollViewFocused(view, cell); });
    IAP::OnInAppPurchaseProcessWithVideoStarted.Attach(this, [this] { OnInAppPurchaseProcessWithVideoStarted(); });
    IAP::OnInAppPurchaseProcessWithVideoFailed.Attach(this, [this] { OnInAppPurchaseProcessWithVideoFailed(); });
    IAP::OnInAppPurchaseItemRewarded.Attach(this, [this](const Purchase& p, const Reward& r, int c, int i) {
        OnInAppPurchaseItemRewarded(p, r, c, i);
    });
    IAP::OnInAppPurchaseSuccess.Attach(this, [this](const Purchase& p) { OnInAppPurchaseSuccess(p); });
    IAP::OnInAppPurchaseFailed.Attach(this, [this](const Purchase* p) { OnInAppPurchaseFailed(p); });
}

void UIManager::DetachInventoryEvents() {
    UIScrollView::OnScrollViewFocused.Detach(this);
    IAP::OnInAppPurchaseProcessWithVideoStarted.Detach(this);
    IAP::OnInAppPurchaseProcessWithVideoFailed.Detach(this);
    IAP::OnInAppPurchaseItemRewarded.Detach(this);
    IAP::OnInAppPurchaseSuccess.Detach(this);
    IAP::OnInAppPurchaseFailed.Detach(this);
}

// Rebuilds the carousel from one category: the old cells go first, then each ball gets a pooled
// cell with a pooled model inside, and the finished list is handed over in one piece. An index
// without a category returns before anything is cleared, so the old cells stay.
void UIManager::ShowInventoryCategory(int _category) {
    if (!inventoryScrollView || !PoolManager::HasInstance()) return;
    PoolManager& pools = PoolManager::Instance();
    const int chosen = DataManager::Instance().GetPlayerBall(1);
    focusedScrollViewInventoryCategory = pools.GetInventoryCategoryByIndex(_category);
    if (!focusedScrollViewInventoryCategory) return;
    // Remembered before clearing, because it decides further down whether the view has to be
    // initialised again.
    const bool hadCells = inventoryScrollView->scrollviewItems && !inventoryScrollView->scrollviewItems->empty();
    if (hadCells) ClearInventoryCarousel();
    std::vector<UIScrollViewItem*> cells;
    UIScrollViewItem* chosenCell = nullptr;
    const InventoryCategory& category = *focusedScrollViewInventoryCategory;
    for (size_t i = 0; i < category.objects.size(); ++i) {
        const InventoryObject& ball = category.objects[i];
        engine::SceneObject* model = pools.GetInventoryObjectSceneObjectById(_category, ball.id);
        engine::SceneObject* cellObject = pools.GetUIObject(UI_OBJECT::SCROLL_VIEW_ITEM);
        UIScrollViewItem* cell = cellObject ? cellObject->GetComponent<UIScrollViewItem>() : nullptr;
        // A ball needs both a model and a usable cell. If either is missing, whatever was obtained
        // goes back to its own pool and the ball is left out, so no half-built cell reaches the
        // view.
        if (!model || !cell || !cell->itemContainer) {
            if (model) pools.ReturnInventoryObjectSceneObjectById(_category, ball.id, model);
            if (cellObject) pools.ReturnUIObject(UI_OBJECT::SCROLL_VIEW_ITEM, cellObject);
            continue;
        }
        cellObject->SetParent(&inventoryScrollView->gridRect->Object());
        cellObject->SetActive(true);
        engine::Transform& t = cellObject->GetTransform();
        // Pooled cells may carry a transform from earlier use, so all three parts are set after
        // the new parent is in place.
        t.localScale = engine::Vector3(1.0f);
        t.localPosition = engine::Vector3(0.0f);
        t.localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        // Counts the cells actually built, while inventoryIndex[1] below keeps the position in the
        // category. If the second of three balls is left out, the third gets index 1 but
        // inventoryIndex[1] 2.
        cell->index = static_cast<int>(cells.size());
        cell->isItem = true;
        // This pair of ids identifies the ball later: OnScrollViewFocused looks it up by them, and
        // OnInAppPurchaseItemRewarded compares them with what was bought.
        cell->itemCategoryId = category.id;
        cell->itemId = ball.id;
        cell->itemInventoryType = ball.type;
        cell->itemObject = &model->GetTransform();
        cell->inventoryIndex[0] = _category;
        cell->inventoryIndex[1] = static_cast<int>(i);
        cell->itemContainer->localScale = GameConfig::VECTOR3_NEAR_ZERO;
        // The unlock turns this container, and clearing can cancel that turn halfway, so a reused
        // cell must start upright again.
        cell->itemContainer->localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        const Purchase* purchase = IAP::Instance().GetInAppPurchaseById(ball.purchaseId);
        SetBallMaterial(*model, ball.unlocked ? ball.activeMaterial : lockedItemMaterial, ball.unlocked);
        // A locked ball without a purchase entry, or with one that has no currency, shows "-". A
        // ball paid for by video gets its price text here too; only the button swaps it for an
        // icon.
        if (!ball.unlocked)
            ShowCellLabel(*cell, purchase && purchase->currency != Currency::TYPE::NONE ? PriceText(*purchase) : "-");
        else
            ShowCellLabel(*cell, "");
        model->SetParent(&cell->itemContainer->Object());
        model->SetActive(true);
        SetLayerRecursively(*model, ui3DObjectsLayer);
        engine::Transform& m = model->GetTransform();
        // Set after SetParent, so the values are relative to the container. The scale of 1 is also
        // the base from which the unlock pulse grows.
        m.localPosition = engine::Vector3(0.0f);
        m.localScale = engine::Vector3(1.0f);
        m.SetLocalEulerAngles(ball.defaultOrientation);
        cells.push_back(cell);
        // If the player's ball is in another category or was left out, chosenCell stays null and
        // the view's own focusChild is not touched.
        if (ball.id == chosen) chosenCell = cell;
    }
    // The vector is moved away and must not be used after this; chosenCell stays usable because it
    // points at the cell itself.
    inventoryScrollView->SetItems(std::move(cells));
    inventoryScrollView->initAutomatically = true;
    // Set ahead of Init, so that an Init run from here already finds the chosen ball.
    if (chosenCell) inventoryScrollView->focusChild = chosenCell;
    // A view that had cells is initialised again even while inactive. A first fill of an inactive
    // view is left to initAutomatically.
    if (hadCells || inventoryScrollView->IsActiveAndEnabled()) inventoryScrollView->Init(true, ORIENTATION::NONE);
    if (ui3DObjectsCamera) ui3DObjectsCamera->SetActive(true);
}

// Tweens are cancelled while the focused cell can still be reached, before Clear gives the cells
// up. A turn or pulse left running would go on moving objects that no longer belong to this
// carousel.
void UIManager::ClearInventoryCarousel() {
    if (!inventoryScrollView) return;
    if (focusedScrollViewItem && focusedScrollViewItem->itemContainer) {
        engine::Tween::Cancel(focusedScrollViewItem->itemContainer->Object());
        if (focusedScrollViewItem->itemObject) engine::Tween::Cancel(focusedScrollViewItem->itemObject->Object());
    }
    inventoryScrollView->Clear();
    // With both pointers null the select button does nothing until the view reports a new focus.
    // The category pointer is kept.
    focusedScrollViewItem = nullptr;
    focusedScrollViewInventoryObject = nullptr;
}

void UIManager::OnScrollViewFocused(UIScrollView*, UIScrollViewItem* _scrollViewItem) {
    if (!_scrollViewItem || !_scrollViewItem->isItem || _scrollViewItem->itemInventoryType == INVENTORY_OBJECT::NONE)
        return;
    InventoryObject* ball =
        PoolManager::Instance().GetInventoryObjectById(_scrollViewItem->itemCategoryId, _scrollViewItem->itemId);
    // Stored before the check, so a ball that cannot be found leaves null here and the button
    // ignores clicks.
    focusedScrollViewInventoryObject = ball;
    if (!ball) return;
    AudioManager::Instance().PlaySound(SOUND::SCROLLVIEW_TICK);
    focusedScrollViewItem = _scrollViewItem;
    if (inventoryMenuSelectButton) inventoryMenuSelectButton->Object().SetActive(true);
    if (ball->unlocked) {
        if (lockIcon) lockIcon->SetActive(false);
        // The button has one label for text and one for an icon. Whichever is filled, the other is
        // emptied, or the previous ball's price would stay beside the play icon.
        SetText(inventoryMenuSelectButtonLabel, "");
        SetText(inventoryMenuSelectButtonIconLabel, ICON_PLAY);
        return;
    }
    if (lockIcon) lockIcon->SetActive(true);
    const Purchase* purchase = IAP::Instance().GetInAppPurchaseById(ball->purchaseId);
    if (ball->purchaseId == PURCHASE_ID::NONE || !purchase) return;
    if (purchase->currency == Currency::TYPE::REWARDED_VIDEO) {
        SetText(inventoryMenuSelectButtonIconLabel, ICON_WATCH_REWARDED_AD);
        SetText(inventoryMenuSelectButtonLabel, "");
    } else {
        SetText(inventoryMenuSelectButtonLabel, PriceText(*purchase));
        SetText(inventoryMenuSelectButtonIconLabel, "");
    }
}

// One button with two meanings: an owned ball is chosen and a run starts, while a locked one is
// put up for purchase. The purchase reports back through the attached handlers, so nothing here
// waits for its result.
void UIManager::InventoryMenuSelectButtonClicked() {
    if (!focusedScrollViewItem || !focusedScrollViewInventoryObject) return;
    const InventoryObject& ball = *focusedScrollViewInventoryObject;
    if (ball.unlocked) {
        // The same slot is read by ShowInventoryCategory as the chosen ball, so the next fill will
        // focus this one.
        DataManager::Instance().SetPlayerBall(1, ball.id);
        // The panel shows the carousel outside the main menu; a run starts from the main menu's state.
        if (State() == GAMESTATE::INVENTORY_MENU) {
            HideInventoryMenu(false);
            State() = GAMESTATE::MAIN_MENU;
        }
        MainMenuPlayClicked();
        return;
    }
    if (ball.purchaseId == PURCHASE_ID::NONE || !focusedScrollViewInventoryCategory) return;
    IAP::Instance().Buy(ball.purchaseId, focusedScrollViewInventoryCategory->id, ball.id);
}

// Shows the unlock on the centred cell. The ball turns through its container and pulses through
// its own transform, so the two tweens work on different objects and do not fight over one.
void UIManager::OnInAppPurchaseItemRewarded(const Purchase& _purchase, const Reward&, int category, int item) {
    // A reward that arrives in any other state gets no sound or animation from here.
    if (State() != GAMESTATE::MAIN_MENU && State() != GAMESTATE::INVENTORY_MENU) return;
    const bool byVideo = _purchase.currency == Currency::TYPE::REWARDED_VIDEO;
    AudioManager& audio = AudioManager::Instance();
    audio.PlaySound(SOUND::BUY_ITEM);
    audio.PlaySound(SOUND::NEW_ITEM_UNLOCKED, byVideo ? kVideoUnlockSoundDelaySeconds : kCoinUnlockSoundDelaySeconds);
    UIScrollViewItem* cell = focusedScrollViewItem;
    // The reward may be for a ball that is not centred. Then only the sounds play, and the button
    // and lock go on describing the centred ball.
    if (!cell || cell->itemCategoryId != category || cell->itemId != item || !cell->itemObject) return;
    if (const InventoryObject* ball = PoolManager::Instance().GetInventoryObjectById(category, item))
        SetBallMaterial(cell->itemObject->Object(), ball->activeMaterial, true);
    ShowCellLabel(*cell, "");
    if (lockIcon) lockIcon->SetActive(false);
    SetText(inventoryMenuSelectButtonIconLabel, ICON_PLAY);
    SetText(inventoryMenuSelectButtonLabel, "");
    const float wait = byVideo ? kVideoUnlockWaitSeconds : 0.0f;
    // A full turn ends in the orientation it began with. After coins it runs from 0.1 to 1.2 s,
    // and scrolling is allowed again when it completes; after a video it runs from 3.2 to 4.3 s.
    engine::Tween::RotateAroundLocal(cell->itemContainer->Object(), {0.0f, 1.0f, 0.0f}, -360.0f, kUnlockSpinSeconds)
        .SetEase(engine::Ease::InOutBack)
        .SetDelay(wait + 0.1f)
        .SetOnComplete([this] { SetCarouselScrollable(); });
    engine::Tween::Scale(cell->itemObject->Object(), engine::Vector3(kUnlockPulseScale), kUnlockPulseSeconds)
        .SetEase(engine::Ease::InBack)
        .SetDelay(wait)
        .SetPingPong(1);
}

// Only a video purchase needs a message, to replace the one put up when the video started, which
// does not close by itself. For coins the unlock animation is the answer.
void UIManager::OnInAppPurchaseSuccess(const Purchase& _purchase) {
    if (_purchase.currency != Currency::TYPE::REWARDED_VIDEO) return;
    ShowMessageOverlay(LocalizationManager::Get("PURCHASE_OK") + " " + LocalizationManager::Get("THANK_YOU"), true,
                       ICON_OK, true, false);
    purchaseMessageFrame = engine::Time::FrameCount();
    HardwareManager::Instance().Vibrate(Vibration::Success);
    // Scrolling returns at once here, without waiting for the delayed turn to complete.
    SetCarouselScrollable();
}

// A null purchase means there is nothing to complain about: no sound, shake or vibration, but the
// carousel still becomes scrollable.
void UIManager::OnInAppPurchaseFailed(const Purchase* _purchase) {
    if (_purchase) {
        AudioManager::Instance().PlaySound(SOUND::ERROR);
        if (State() == GAMESTATE::MAIN_MENU || State() == GAMESTATE::INVENTORY_MENU) {
            if (engine::ui::RectTransform* rect = inventoryMenuSelectButtonRect) {
                // A second failure can arrive in the middle of a shake. Without the cancel and the
                // reset to 0, the new shake would start from a displaced button.
                engine::Tween::Cancel(rect->Object());
                rect->anchoredPosition.x = 0.0f;
                engine::Tween::MoveLocalX(rect->Object(), kShortageShakeX, kShortageShakeSeconds)
                    .SetEase(engine::Ease::Shake)
                    .SetPingPong(1)
                    .SetOnComplete([rect] { rect->anchoredPosition = {0.0f, rect->anchoredPosition.y}; });
            }
            HardwareManager::Instance().Vibrate(Vibration::Warning);
        }
    }
    SetCarouselScrollable();
}

void UIManager::OnInAppPurchaseProcessWithVideoStarted() {
    // The first false turns automatic closing off: the message stays until the success or failure
    // message takes its place and starts the closing timer.
    ShowMessageOverlay(LocalizationManager::Get("WORD_FROM_OUR_SPONSORS"), true, ICON_WATCH_REWARDED_AD, false, false);
}

void UIManager::OnInAppPurchaseProcessWithVideoFailed() {
    const std::string text = LocalizationManager::Get("REWARDED_AD_FAILED") + " " + LocalizationManager::Get("TRY_AGAIN");
    AudioManager::Instance().PlaySound(SOUND::ERROR);
    ShowMessageOverlay(text, true, ICON_ERROR, true, false);
    // Recorded so that PurchaseMessageJustShown can recognise this frame.
    purchaseMessageFrame = engine::Time::FrameCount();
    HardwareManager::Instance().Vibrate(Vibration::Error);
}

// True only for the rest of the frame in which a result message appeared. The kNoFrame test keeps
// the unset value from ever counting as a match.
bool UIManager::PurchaseMessageJustShown() const {
    return purchaseMessageFrame != kNoFrame && purchaseMessageFrame == engine::Time::FrameCount();
}

void UIManager::SetCarouselScrollable() {
    if (inventoryScrollView) inventoryScrollView->EnableScrolling();
}

// The coin counter opens the collection on a panel of its own, with a way back.
void UIManager::ShowInventoryMenu(bool) {
    SetScreenRecordButtonVisibility(false);
    SetSignInButtonActive(false);
    if (inventoryMenu) inventoryMenu->Object().SetActive(true);
    if (inventoryCarousel) inventoryCarousel->SetActive(true);
    // Comes after the panel and carousel are switched on, so that a scroll view beneath them
    // already counts as active and is initialised at once, even on its first fill.
    ShowInventoryCategory(0);
    State() = GAMESTATE::INVENTORY_MENU;
}

// Also sets the state back to the main menu, so callers need not. The carousel is emptied, and
// ShowInventoryCategory must run before it has balls again.
void UIManager::HideInventoryMenu(bool) {
    if (inventoryMenu) inventoryMenu->Object().SetActive(false);
    if (ui3DObjectsCamera) ui3DObjectsCamera->SetActive(false);
    ClearInventoryCarousel();
    State() = GAMESTATE::MAIN_MENU;
}

void UIManager::InventoryBackClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK);
    if (State() == GAMESTATE::LOADING_MAIN_MENU) return;
    State() = GAMESTATE::LOADING_MAIN_MENU;
    GameManager::Instance().ResetGameArea();
    GameManager::Instance().CreateDemoRoom();
    // The demo room is already in place when the panel disappears, and the state is MAIN_MENU by
    // the time ShowMainMenu runs.
    HideInventoryMenu(false);
    ShowMainMenu();
}
