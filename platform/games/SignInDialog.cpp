/*
 * Builds the sign-in card once, hidden, for later Show calls to reuse. Create adds the component
 * to a canvas of its own and lays out the widgets without their words; Show fills in texts and
 * callbacks, proposes the first name and makes the canvas active. From then on a click for another
 * name advances the draw, while OK or Cancel hides the card and hands over to its callback at most
 * once. The language and the draw counter together determine the proposed name.
 */
#include "platform/games/SignInDialog.h"

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/games/DisplayNames.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

namespace {

namespace ui = engine::ui;

// The service's look: a light card, its own blue, dark ink.
const Color kDimmer{0.0f, 0.0f, 0.0f, 0.6f};
const Color kCard{0.97f, 0.97f, 0.98f, 1.0f};
const Color kInk{0.11f, 0.13f, 0.18f, 1.0f};
const Color kMuted{0.38f, 0.42f, 0.5f, 1.0f};
const Color kAccent{0.1f, 0.45f, 0.91f, 1.0f};
const Color kField{0.9f, 0.92f, 0.96f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr int kAboveTheGame = 1000;

// The rows of kTexts fill these by position; they share one type, so a swapped pair would compile
// and show the wrong words.
struct Texts {
    std::string_view language, title, prompt, another, ok, cancel;
};

constexpr std::array<Texts, 6> kTexts{{
    {"en", "Sign in to Velmora Online", "Your name on the leaderboards", "Another name", "OK", "Cancel"},
    {"de", "Bei Velmora Online anmelden", "Dein Name in den Bestenlisten", "Anderer Name", "OK", "Abbrechen"},
    {"fr", "Connexion à Velmora Online", "Ton nom dans les classements", "Autre nom", "OK", "Annuler"},
    {"es", "Entrar en Velmora Online", "Tu nombre en las clasificaciones", "Otro nombre", "OK", "Cancelar"},
    {"pt", "Entrar no Velmora Online", "Seu nome nos placares", "Outro nome", "OK", "Cancelar"},
    {"it", "Accedi a Velmora Online", "Il tuo nome nelle classifiche", "Altro nome", "OK", "Annulla"},
}};

const Texts& TextsFor(std::string_view language) {
    for (const Texts& texts : kTexts)
        if (texts.language == language) return texts;
    return kTexts[0];
}

// The text starts empty and is set later. Auto-sizing may shrink it to half its size, 60 to 30 for
// the title, which gives longer translations room to fit the box.
ui::Text& Caption(SceneObject& parent, const char* name, float size, const Color& color, Vector2 box, Vector2 at,
                  ui::FontFace face = ui::FontFace::Regular) {
    ui::Text& text = ui::CreateText(parent, name, "", size, color, box);
    text.face = face;
    text.settings.autoSize = true;
    text.settings.minFontSize = size * 0.5f;
    text.GetRectTransform().anchoredPosition = at;
    return text;
}

}  // namespace

SignInDialog& SignInDialog::Create() {
    Scene& kept = Engine::Get().Scenes().KeptObjects();
    ui::CanvasParts canvas = ui::CreateCanvas(kept, "ServiceSignInCanvas", {1080.0f, 1920.0f}, 0.5f, kAboveTheGame);
    SignInDialog& dialog = canvas.object.AddComponent<SignInDialog>();
    // Build hangs everything below root, so root has to be set first.
    dialog.root = &canvas.object;
    dialog.Build();
    canvas.object.SetActive(false);
    return dialog;
}

void SignInDialog::Build() {
    SceneObject& canvas = *root;
    ui::CreateFullScreenImage(canvas, "ServiceSignInDimmer", kDimmer);
    ui::Image& card = ui::CreateImage(canvas, "ServiceSignInCard", kCard, {900.0f, 860.0f});
    card.cornerRadius = 40.0f;
    SceneObject& c = card.Object();
    ui::Image& badge = ui::CreateImage(c, "ServiceSignInBadge", kAccent, {120.0f, 120.0f});
    // Half the side length makes the square a disc; in the same way the 130 high buttons below get
    // 65 for round ends.
    badge.cornerRadius = 60.0f;
    badge.GetRectTransform().anchoredPosition = {0.0f, 330.0f};
    ui::Text& letter = ui::CreateText(badge.Object(), "ServiceSignInBadgeLetter", "V", 80.0f, kWhite, {120, 120});
    letter.face = ui::FontFace::Bold;
    title = &Caption(c, "ServiceSignInTitle", 60.0f, kInk, {820, 100}, {0, 210}, ui::FontFace::Bold);
    prompt = &Caption(c, "ServiceSignInPrompt", 42.0f, kMuted, {820, 70}, {0, 110});
    ui::Image& field = ui::CreateImage(c, "ServiceSignInNameField", kField, {780.0f, 130.0f});
    field.cornerRadius = 24.0f;
    field.GetRectTransform().anchoredPosition = {0.0f, -10.0f};
    nameLabel = &Caption(field.Object(), "ServiceSignInName", 60.0f, kInk, {740, 110}, {0, 0}, ui::FontFace::Bold);
    // Names are the service's words, never markup.
    nameLabel->settings.richText = false;

    // Filled with the card's own colour, so that only the blue words stand out. The "-" is a
    // filler until Show sets the text.
    ui::ButtonParts another = ui::CreateButton(c, kAnotherNameButton, {480.0f, 100.0f}, kCard, "-", {}, 44.0f, kAccent);
    another.rect.anchoredPosition = {0.0f, -135.0f};
    another.button.onClick.Attach(this, [this] { AnotherNameClicked(); });
    anotherLabel = another.label;

    ui::ButtonParts cancel = ui::CreateButton(c, kCancelButton, {360.0f, 130.0f}, kField, "-", {}, 50.0f, kInk);
    cancel.background.cornerRadius = 65.0f;
    cancel.rect.anchoredPosition = {-200.0f, -300.0f};
    cancel.button.onClick.Attach(this, [this] { CancelClicked(); });
    cancelLabel = cancel.label;

    ui::ButtonParts ok = ui::CreateButton(c, kOkButton, {360.0f, 130.0f}, kAccent, "-", {}, 50.0f, kWhite);
    ok.background.cornerRadius = 65.0f;
    ok.rect.anchoredPosition = {200.0f, -300.0f};
    ok.button.onClick.Attach(this, [this] { OkClicked(); });
    okLabel = ok.label;
    for (ui::Text* label : {anotherLabel, cancelLabel, okLabel})
        if (label) label->face = ui::FontFace::Bold;
}

void SignInDialog::Show(const std::string& _language, uint64_t seed, std::function<void(const std::string&)> ok,
                        std::function<void()> cancel) {
    // Settled once for both tables: a language without word lists gets English names and English
    // texts, even if kTexts had a row for it.
    language = DisplayNames::Covers(_language) ? _language : "en";
    const Texts& texts = TextsFor(language);
    title->SetText(texts.title);
    prompt->SetText(texts.prompt);
    if (anotherLabel) anotherLabel->SetText(texts.another);
    if (okLabel) okLabel->SetText(texts.ok);
    if (cancelLabel) cancelLabel->SetText(texts.cancel);
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    draw = seed;
    // Needs language and draw to be set, and comes before the canvas turns active so that no old
    // name is seen.
    ProposeName();
    root->SetActive(true);
}

void SignInDialog::ProposeName() {
    proposedName = DisplayNames::Make(language, draw);
    nameLabel->SetText(proposedName);
}

void SignInDialog::Hide() {
    if (root) root->SetActive(false);
}

bool SignInDialog::Showing() const { return root && root->ActiveSelf(); }

// With seed 5 the first click proposes draw 6, and goes on to 7 only if the name came out the
// same. After eight equal draws it gives up and the name stays.
void SignInDialog::AnotherNameClicked() {
    if (!Showing()) return;
    const std::string before = proposedName;
    // A draw may land on the same words; the next one will not for long.
    for (int tries = 0; tries < 8 && proposedName == before; ++tries) {
        ++draw;
        ProposeName();
    }
}

void SignInDialog::OkClicked() {
    if (!Showing()) return;
    Hide();
    // The callback is moved out and both members are cleared before the call, because it may call
    // Show again, and clearing afterwards would wipe the new callbacks. With the card already
    // hidden, a second click does nothing.
    auto done = std::move(onOk);
    onOk = {}, onCancel = {};
    if (done) done(proposedName);
}

void SignInDialog::CancelClicked() {
    if (!Showing()) return;
    Hide();
    auto done = std::move(onCancel);
    onOk = {}, onCancel = {};
    if (done) done();
}

void SignInDialog::OnDestroy() {
    // The owner empties onGone when it goes first, so having nobody to tell is normal here.
    if (onGone) onGone();
}

}  // namespace engine
