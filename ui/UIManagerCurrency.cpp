// The coin counter in the top-right corner and the coin symbols that fly to
// it. Earned coins are not simply added to the number: symbols burst out
// where the coins were earned, fly to the counter, and the counter counts up
// with a ticking sound. During a run every change shows at once, since the
// player's eyes are on the track.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/HelperManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CanvasConfig.h"
#include "ui/UIManager.h"

namespace {

// Any change of the counter is shown in at most this many steps, one a frame.
constexpr int kCounterSteps = 20;
// A tick sounds on the first step and on every fourth step after it.
constexpr int kTicksBetweenSounds = 3;
// While a gift opens, the count waits for the first symbols to arrive.
constexpr float kCounterDelayWhileOpeningGift = 0.8f;
// Each symbol grows, waits and flies for a little longer or shorter.
constexpr float kFlyingSymbolRandomExtra = 0.25f;

bool InRun(GAMESTATE state) { return state == GAMESTATE::PLAYING || state == GAMESTATE::PLAYING_CONTINUE; }

}  // namespace

void UIManager::SetCurrencyLabel(int amount) {
    shownCurrencyAmount = amount;
    const CurrencyDisplay* coin = FindCurrencyDisplay(GameConfig::DEFAULT_CURRENCY);
    if (!currencyAmountLabel || !coin) return;
    currencyStringBuilder.clear();
    currencyStringBuilder += std::to_string(amount);
    currencyStringBuilder += coin->bigTextSpriteTag;
    currencyAmountLabel->SetText(currencyStringBuilder);
}

void UIManager::InitCurrencyAmount(Currency::TYPE _currency) {
    const Wallet* wallet = DataManager::Instance().GetCurrencyWallet(_currency);
    if (!FindCurrencyDisplay(_currency) || !wallet) return;
    SetCurrencyLabel(wallet->amount);
}

void UIManager::ShowCurrencyAmount() {
    if (currencyAmount) currencyAmount->Object().SetActive(true);
}

void UIManager::HideCurrencyAmount() {
    if (currencyAmount) currencyAmount->Object().SetActive(false);
}

void UIManager::CurrencyAmountClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // Only from the two menus that show the counter at rest; anywhere else
    // the tap is only heard, so that no state is left without a panel.
    if (State() == GAMESTATE::MAIN_MENU) {
        State() = GAMESTATE::LOADING_INVENTORY_MENU;
        HideMainMenu();
    } else if (State() == GAMESTATE::GAMEEND_MENU) {
        State() = GAMESTATE::LOADING_INVENTORY_MENU;
        HideGameEndMenu();
    } else {
        return;
    }
    ShowInventoryMenu(false);
}

void UIManager::OnCurrencyAmountUpdated(Currency::TYPE _currency, int _newAmount, int _oldAmount) {
    if (InRun(State())) {
        SetCurrencyLabel(_newAmount);
        return;
    }
    // One count at a time: a change that comes in meanwhile is not counted
    // by a routine of its own (the running count ends on its own target).
    if (routineCurrencyCounterActive) return;
    const bool openingGift = State() == GAMESTATE::OPENING_GIFT || State() == GAMESTATE::OPENING_GIFT_WITH_VIDEO;
    const float delay = openingGift ? kCounterDelayWhileOpeningGift : 0.0f;
    routineCurrencyCounter =
        StartRoutine(UpdateCurrencyAmount(_currency, _newAmount, _oldAmount, true, delay), "count coins");
}

engine::Routine UIManager::UpdateCurrencyAmount(Currency::TYPE _currency, int _newAmount, int _oldAmount,
                                                bool _animateCounter, float _startDelay) {
    routineCurrencyCounterActive = true;
    if (!FindCurrencyDisplay(_currency)) {
        routineCurrencyCounterActive = false;
        co_return;
    }
    if (_startDelay > 0.0f) co_await engine::WaitSeconds(_startDelay);
    if (!_animateCounter) {
        SetCurrencyLabel(_newAmount);
        routineCurrencyCounterActive = false;
        co_return;
    }
    const bool rising = _oldAmount < _newAmount;
    const int64_t difference = std::llabs(static_cast<int64_t>(_newAmount) - _oldAmount);
    const int64_t step = std::max<int64_t>(1, (difference + kCounterSteps - 1) / kCounterSteps);
    int64_t shown = _oldAmount;
    int tick = kTicksBetweenSounds + 1;
    for (bool firstPass = true;; firstPass = false) {
        if (!firstPass && (rising ? shown >= _newAmount : shown <= _newAmount)) {
            SetCurrencyLabel(_newAmount);
            routineCurrencyCounterActive = false;
            co_return;
        }
        ++tick;
        shown += rising ? step : -step;
        // The last step may pass the target for one frame; the label is an int.
        SetCurrencyLabel(static_cast<int>(std::clamp<int64_t>(shown, INT32_MIN, INT32_MAX)));
        if (tick > kTicksBetweenSounds) {
            AudioManager::Instance().PlaySound(SOUND::COIN_HIT_COUNTER, 0.0f, false);
            tick = 0;
        }
        co_await engine::NextFrame();
    }
}

void UIManager::CreateFlyingCurrency(Currency::TYPE _currency, int _amount, engine::Vector2 _centerPosition,
                                     float _maxOffsetFromCenter, engine::Vector2 _targetPosition,
                                     bool _addCurrencyWhenDone, float _startDelay) {
    engine::Random& random = engine::Engine::Get().Rng();
    for (int i = 0; i < _amount; ++i) {
        engine::SceneObject* symbol = PoolManager::Instance().GetCurrencyObject(_currency);
        // A dry pool without a template gives nothing: that symbol is skipped.
        if (!symbol) continue;
        const engine::Vector2 jitter{random.Range(-_maxOffsetFromCenter, _maxOffsetFromCenter),
                                     random.Range(-_maxOffsetFromCenter, _maxOffsetFromCenter)};
        LaunchFlyingSymbol(_currency, symbol, _centerPosition + jitter, _targetPosition, _addCurrencyWhenDone,
                           _startDelay);
    }
}

void UIManager::LaunchFlyingSymbol(Currency::TYPE currency, engine::SceneObject* symbol, engine::Vector2 start,
                                   engine::Vector2 target, bool addCurrencyWhenDone, float startDelay) {
    engine::Random& random = engine::Engine::Get().Rng();
    if (flyingCurrencyGroup) symbol->SetParent(&flyingCurrencyGroup->Object());
    engine::Transform& transform = symbol->GetTransform();
    transform.localRotation = GameConfig::QUATERNION_IDENTITY;
    transform.localScale = GameConfig::VECTOR3_NEAR_ZERO;
    engine::ui::RectTransform* rect = symbol->GetComponent<engine::ui::RectTransform>();
    if (rect) rect->SetAnchoredPosition(start);
    symbol->SetActive(true);

    // Each symbol has its own timing, so a burst arrives spread out and the
    // counter moves in several small changes.
    const size_t slot = FlyingSymbolSlot(symbol);
    FlyingSymbol& flight = flyingSymbols[slot];
    flight.currency = currency;
    flight.start = start;
    flight.target = target;
    flight.addCurrencyWhenDone = addCurrencyWhenDone;
    const float growSeconds = GameConfig::TIME_FLYING_COINS_SCALE + random.Range(0.0f, kFlyingSymbolRandomExtra);
    flight.flySeconds = GameConfig::TIME_FLYING_COINS_MOVEMENT + random.Range(0.0f, kFlyingSymbolRandomExtra);
    flight.flyDelay = random.Range(0.0f, kFlyingSymbolRandomExtra);
    engine::Tween::Scale(*symbol, GameConfig::VECTOR3_ONE, growSeconds)
        .SetEase(GameConfig::ANIMATION_FLYING_COINS_SCALE)
        .SetDelay(startDelay)
        .SetOnComplete([this, slot] { FlySymbol(slot); });
}

size_t UIManager::FlyingSymbolSlot(engine::SceneObject* symbol) {
    for (size_t i = 0; i < flyingSymbols.size(); ++i)
        if (flyingSymbols[i].symbol == symbol) return i;
    flyingSymbols.push_back({});
    flyingSymbols.back().symbol = symbol;
    return flyingSymbols.size() - 1;
}

void UIManager::FlySymbol(size_t slot) {
    const FlyingSymbol& flight = flyingSymbols[slot];
    engine::ui::RectTransform* rect = flight.symbol->GetComponent<engine::ui::RectTransform>();
    if (!rect) {
        LandSymbol(slot);
        return;
    }
    engine::Tween::Value(flight.symbol, flight.start, flight.target, flight.flySeconds,
                         [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); })
        .SetEase(GameConfig::ANIMATION_FLYING_COINS_MOVEMENT)
        .SetDelay(flight.flyDelay)
        .SetOnComplete([this, slot] { LandSymbol(slot); });
}

void UIManager::LandSymbol(size_t slot) {
    const FlyingSymbol flight = flyingSymbols[slot];
    // During a run the wallet is written later, with the rest of the data.
    if (flight.addCurrencyWhenDone) DataManager::Instance().AddCurrency(1, Currency::TYPE::COINS, !InRun(State()));
    PoolManager::Instance().ReturnCurrencyObject(flight.currency, flight.symbol);
}

void UIManager::CreateIngameFlyingCurrency(const engine::Vector3& _position) {
    const engine::Camera* camera = gameMainCamera ? gameMainCamera : engine::Camera::Main();
    if (!camera) return;
    const float scale = canvasMainConfig ? canvasMainConfig->scale : 1.0f;
    // _position is where the coin is drawn on the bent track (the coin bends
    // its own position), so the symbols start where the player saw it.
    const engine::Vector2 start =
        HelperManager::WorldToAnchoredCanvasPosition(_position, DIRECTION::CENTER, *camera, scale);
    const int symbols = hasCoinDoubler ? 2 : 1;
    CreateFlyingCurrency(Currency::TYPE::COINS, symbols, start, 0.0f, currencyAmountFlyToPosition, true, 0.0f);
}
