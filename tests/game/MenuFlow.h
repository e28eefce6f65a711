#pragma once
// A whole headless game booted to the main menu, driven the way a player's
// finger and the device would: taps go through the input queue to the
// buttons found by name, the back key through the key queue. For the flows
// after a crash, around the coin counter and through the gift menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/frame/Manager.h"
#include "data/DataManager.h"
#include "device/HelperManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

class MenuFlow : public ::testing::Test {
protected:
    static constexpr int kSecond = 60;

    // For fixtures that must set up something between the engine and boot.
    virtual void BeforeLaunch() {}

    void SetUp() override {
        BeforeLaunch();
        game.Launch();
        ASSERT_TRUE(game.StepUntil(
            [&] {
                return game.State() == GAMESTATE::MAIN_MENU && Manager::HasInstance() &&
                       Manager::Instance().allLocalManagersInitialized;
            },
            20 * kSecond))
            << "boot ends in the main menu, found " << GameStateName(game.State());
        game.Step(kSecond + 10);  // the transition overlay fades away
    }

    void TearDown() override { HelperManager::SetUnixTimeOverride(0); }

    UIManager& Ui() { return UIManager::Instance(); }
    DataManager& Data() { return DataManager::Instance(); }
    GAMESTATE State() const { return game.State(); }
    int Wallet() { return Data().GetCurrencyAmount(Currency::TYPE::COINS); }

    // A finger down and up again on the next frame.
    void Tap(engine::Vector2 at) {
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Down, 0, at});
        game.Step();
        engine::Input::Get().PushPointer({engine::PointerEvent::Type::Up, 0, at});
        game.Step();
    }

    // Taps the centre of a visible, interactable button.
    ::testing::AssertionResult Click(const std::string& name) {
        std::string why;
        const std::optional<engine::Vector2> at = engine::ui::LocateButton(name, why);
        if (!at) return ::testing::AssertionFailure() << name << ": " << why;
        Tap(*at);
        return ::testing::AssertionSuccess();
    }

    // A UI object of the main canvas by its name, wherever it sits.
    engine::SceneObject* FindOnCanvas(const std::string& name) {
        return Ui().canvasMain ? FindNamed(Ui().canvasMain->Object(), name) : nullptr;
    }
    static engine::SceneObject* FindNamed(engine::SceneObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (engine::Transform* child : root.GetTransform().Children())
            if (engine::SceneObject* found = FindNamed(child->Object(), name)) return found;
        return nullptr;
    }
    // Its rectangle on screen in pixels, top-left origin; empty if there is none.
    engine::ui::Rect ScreenRectOf(const std::string& name) {
        engine::SceneObject* object = FindOnCanvas(name);
        auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : engine::ui::Rect{};
    }

    bool CanClick(const std::string& name) {
        std::string why;
        return engine::ui::LocateButton(name, why).has_value();
    }

    void Back() {
        engine::Input::Get().PushKeyDown(engine::Key::Back);
        engine::Input::Get().PushKeyUp(engine::Key::Back);
        game.Step();
    }

    // The wallet as a save would hold it, shown by the counter as at boot.
    void SetCoins(int coins) {
        Data().SetCurrency(coins, Currency::TYPE::COINS, false);
        Ui().InitCurrencyAmount(Currency::TYPE::COINS);
    }

    // A player who switched the reminders on before: leaving the gift menu
    // leads straight back to the main menu.
    void RemindersAlreadyOn() {
        Data().SetNotificationsPermissionRequested(true);
        Data().SetSettingsNotificationsEnabled(true);
    }

    bool StepUntilState(GAMESTATE state, int maxFrames) {
        return game.StepUntil([&] { return game.State() == state; }, maxFrames);
    }

    // Steps until the state is one of the given, recording every state seen.
    GAMESTATE StepUntilOneOf(std::initializer_list<GAMESTATE> states, int maxFrames) {
        for (int i = 0; i <= maxFrames; ++i) {
            if (seenStates.empty() || seenStates.back() != game.State()) seenStates.push_back(game.State());
            for (GAMESTATE s : states)
                if (game.State() == s) return s;
            game.Step();
        }
        return game.State();
    }

    bool Saw(GAMESTATE state) const {
        for (GAMESTATE s : seenStates)
            if (s == state) return true;
        return false;
    }

    // Starts a run from the main menu and lets the ball roll, unsteered,
    // into a wall.
    ::testing::AssertionResult PlayUntilCrash() {
        if (State() == GAMESTATE::MAIN_MENU) {
            ::testing::AssertionResult clicked = Click("PlayButton");
            if (!clicked) return clicked;
        }
        if (!StepUntilState(GAMESTATE::GAME_END, 90 * kSecond))
            return ::testing::AssertionFailure() << "no crash, state " << GameStateName(State());
        return ::testing::AssertionSuccess();
    }

    // From a crash to the menu that follows it.
    GAMESTATE AfterCrash() {
        return StepUntilOneOf({GAMESTATE::CONTINUE_MENU, GAMESTATE::GAMEEND_MENU}, 3 * kSecond);
    }

    HeadlessGame game;
    std::vector<GAMESTATE> seenStates;
};
