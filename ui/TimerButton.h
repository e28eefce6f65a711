#pragma once
// A button that stays locked while a countdown runs and opens when it
// reaches zero: the main menu's gift button, counting down to the next
// gift. While it waits, the button shows its icon and the time left in
// turn; once it is ready it reads the translated "OPEN" and pulses every
// five seconds. The count is taken again from the stored gift time each
// time the button shows and each time the game returns to the foreground.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

class TimerButton : public engine::Component {
public:
    // Scene references.
    engine::ui::Button* button = nullptr;
    engine::SceneObject* icon = nullptr;   // shown in turn with the time
    engine::SceneObject* label = nullptr;  // holds timerLabel
    engine::ui::Text* timerLabel = nullptr;
    bool isGiftTimer = true;

    // Run-time state.
    engine::RoutineHandle timerRoutine;
    bool timerActive = false;
    int64_t timeLeft = 0;

    // "09:05" under an hour, then "1h" or "1h 5m".
    static std::string GetTimeLeftAsString(int64_t _timeLeft);
    // The ready text in the language just chosen.
    void UpdateLanguage();
    void ShowReadyAnimation();
    void ClearTweens();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCountdown();
    void StopCountdown();
    void BecomeReady();
    void StartIconTimeAlternation();
    void ShowTimeInTurn();
    void PopInHoldOut(engine::SceneObject& object);
    void AfterPopOut(engine::SceneObject& object);
    engine::Routine Countdown();
};
