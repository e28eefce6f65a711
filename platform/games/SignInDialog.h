#pragma once
// The games service's own sign-in screen, shown over the game the first
// time a player signs in on this machine: it proposes a generated display
// name, offers another one, and answers OK (with the name) or Cancel. It
// draws on a canvas of its own above the game's, kept across scene changes,
// in the service's own colours and texts.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}

class SignInDialog : public Component {
public:
    // The object names of its buttons, for taps and the driver.
    static constexpr const char* kOkButton = "ServiceSignInOk";
    static constexpr const char* kCancelButton = "ServiceSignInCancel";
    static constexpr const char* kAnotherNameButton = "ServiceSignInAnotherName";

    // Builds the dialog, hidden, as a root object kept across scene changes.
    static SignInDialog& Create();

    // language: two-letter code for the texts and the names; seed: the first name's draw.
    void Show(const std::string& language, uint64_t seed, std::function<void(const std::string& name)> ok,
              std::function<void()> cancel);
    void Hide();
    bool Showing() const;
    // The dialog's root (its canvas): what covers the game while it shows.
    SceneObject& Root() { return *root; }
    const std::string& ProposedName() const { return proposedName; }

    void OkClicked();
    void CancelClicked();
    void AnotherNameClicked();

    // Called when the dialog's object goes away (its owner forgets it).
    std::function<void()> onGone;

protected:
    void OnDestroy() override;

private:
    void Build();
    void ProposeName();

    SceneObject* root = nullptr;
    ui::Text* title = nullptr;
    ui::Text* prompt = nullptr;
    ui::Text* nameLabel = nullptr;
    ui::Text* anotherLabel = nullptr;
    ui::Text* okLabel = nullptr;
    ui::Text* cancelLabel = nullptr;
    std::string language = "en";
    std::string proposedName;
    uint64_t draw = 0;
    std::function<void(const std::string&)> onOk;
    std::function<void()> onCancel;
};

}  // namespace engine
