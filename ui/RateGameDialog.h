#pragma once
// The rate-this-game prompt as the desktop shows it: on a phone the
// platform brings its own dialog, here it is a small popup of ours with a
// rate button, which opens the game's store page in the browser, and a
// close button. Nothing waits for the answer and nothing remembers it.
#include <string>

#include "platform/core/Component.h"

class Popup;
namespace engine::ui {
class Text;
}

class RateGameDialog : public engine::Component {
public:
    // Scene references.
    Popup* popup = nullptr;
    engine::ui::Text* titleLabel = nullptr;
    engine::ui::Text* messageLabel = nullptr;

    void Open(const std::string& title, const std::string& message);
    bool IsOpen() const;
    void RateClicked();
    void CloseClicked();
};
