/*
 * Plays a creative as a slideshow driven by one clock. Play stores the creative and shows the
 * canvas, which Build makes on first use. Advance adds time to played and works out from it the
 * picture, its drift and zoom, the fade and the countdown, so no other animation state is kept.
 * Reaching the duration or calling Close leads to End, which hides the canvas, lets the pictures
 * go and reports the outcome through the callback.
 */
#include "platform/ads/RewardedPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

namespace {

// Layout on a 1080 x 1920 reference canvas that keeps its units square on
// any screen (a blend of width and height).
constexpr Vector2 kReference{1080.0f, 1920.0f};
const Color kBackdrop{0.0f, 0.0f, 0.0f, 1.0f};
const Color kBar{0.0f, 0.0f, 0.0f, 0.8f};
const Color kDisc{0.06f, 0.07f, 0.1f, 0.85f};
const Color kRing{1.0f, 0.82f, 0.25f, 1.0f};
const Color kWhite{1.0f};
constexpr float kBarHeight = 230.0f;
constexpr float kButtonSize = 140.0f;
constexpr float kRingThickness = 14.0f;
constexpr float kMargin = 45.0f;

// The picture's part that covers a screen of the given aspect, shrunk by zoom
// and moved along drift (each -1..1) within what is left over.
ui::Rect CoverUv(float pictureAspect, float screenAspect, float zoom, Vector2 drift) {
    // Trims the side that sticks out: a square picture on a screen of aspect 0.5 gets w = 0.5 and
    // h = 1.
    float w = 1.0f, h = 1.0f;
    if (pictureAspect > screenAspect) w = screenAspect / pictureAspect;
    else h = pictureAspect / screenAspect;
    w *= zoom;
    h *= zoom;
    const Vector2 spare{1.0f - w, 1.0f - h};
    // Drift 0 centres the window; -1 and 1 push it to the edges. With w = 0.5, x runs from 0 to
    // 0.5.
    return {spare.x * 0.5f * (1.0f + drift.x), spare.y * 0.5f * (1.0f + drift.y), w, h};
}

// Each picture drifts its own way, from one corner region towards another.
Vector2 DriftOf(int picture, float progress) {
    static constexpr Vector2 kStarts[] = {{-0.8f, -0.6f}, {0.8f, 0.4f}, {-0.5f, 0.8f}, {0.6f, -0.8f}};
    const Vector2 from = kStarts[picture % 4];
    // Runs from the start to its mirror point: picture 0 goes from (-0.8, -0.6) through the centre
    // at progress 0.5 to (0.8, 0.6).
    return from + (-from - from) * progress;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

ui::Image& Disc(SceneObject& parent, const char* name, float size, const Color& color) {
    ui::Image& disc = ui::CreateImage(parent, name, color, {size, size});
    disc.cornerRadius = size * 0.5f;
    disc.raycastTarget = false;
    return disc;
}

}  // namespace

void RewardedPlayer::Build() {
    Scene& kept = Engine::Get().Scenes().KeptObjects();
    ui::CanvasParts canvas = ui::CreateCanvas(kept, "RewardedAdCanvas", kReference, 0.5f, kSortOrder);
    canvas.canvas.renderOrder = kSortOrder;
    root = &canvas.object;
    // Takes every touch: nothing of the game under it can be reached.
    ui::CreateFullScreenImage(canvas.object, "RewardedAdBackdrop", kBackdrop);
    back = &ui::CreateRawImage(canvas.object, "RewardedAdPicture", {100.0f, 100.0f});
    back->GetRectTransform().Stretch();
    // Created after back because it has to lie over it during a fade.
    front = &ui::CreateRawImage(canvas.object, "RewardedAdNextPicture", {100.0f, 100.0f});
    front->GetRectTransform().Stretch();
    for (ui::RawImage* picture : {back, front}) picture->raycastTarget = false;

    ui::Image& bar = ui::CreateImage(canvas.object, "RewardedAdBar", kBar, {0.0f, kBarHeight});
    bar.raycastTarget = false;
    ui::RectTransform& barRect = bar.GetRectTransform();
    barRect.anchorMin = {0.0f, 1.0f};
    barRect.anchorMax = {1.0f, 1.0f};
    barRect.pivot = {0.5f, 1.0f};
    barRect.sizeDelta = {0.0f, kBarHeight};

    ui::ButtonParts close = ui::CreateButton(bar.Object(), "RewardedAdCloseButton", {kButtonSize, kButtonSize}, kDisc);
    close.background.cornerRadius = kButtonSize * 0.5f;
    close.rect.AnchorAt({0.0f, 0.5f});
    close.rect.anchoredPosition = {kMargin, 0.0f};
    close.button.onClick.Attach(this, [this] { Close(); });
    // The cross: two thin bars turned a quarter apart.
    for (const float degrees : {45.0f, -45.0f}) {
        ui::Image& stroke = ui::CreateImage(close.rect.Object(), "RewardedAdCloseStroke", kWhite, {70.0f, 10.0f});
        stroke.cornerRadius = 5.0f;
        stroke.raycastTarget = false;
        stroke.Object().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }

    titleLabel = &ui::CreateText(bar.Object(), "RewardedAdTitle", "", 44.0f, kWhite, {640.0f, 160.0f});
    titleLabel->face = ui::FontFace::Bold;
    titleLabel->settings.autoSize = true;
    titleLabel->settings.minFontSize = 26.0f;

    ui::Image& ringBack = Disc(bar.Object(), "RewardedAdCountdown", kButtonSize, kDisc);
    ui::RectTransform& ringRect = ringBack.GetRectTransform();
    ringRect.AnchorAt({1.0f, 0.5f});
    ringRect.anchoredPosition = {-kMargin, 0.0f};
    // The ring is a disc of 132 with a disc of 104 laid over its middle, which leaves a band 14
    // wide.
    ring = &Disc(ringBack.Object(), "RewardedAdCountdownRing", kButtonSize - 8.0f, kRing);
    ring->fillMethod = ui::Image::FillMethod::Radial360;
    ring->fillOrigin = ui::Image::FillOrigin::Top;
    ring->fillClockwise = false;
    Disc(ringBack.Object(), "RewardedAdCountdownHole", kButtonSize - 8.0f - 2.0f * kRingThickness, kDisc);
    secondsLabel = &ui::CreateText(ringBack.Object(), "RewardedAdSeconds", "", 56.0f, kWhite,
                                   {kButtonSize, kButtonSize});
    secondsLabel->face = ui::FontFace::Bold;
    root->SetActive(false);
}

void RewardedPlayer::Play(RewardedCreative newCreative, Finished whenFinished) {
    // Refused without calling whenFinished. Advance divides by the picture count and the duration,
    // so neither may be zero.
    if (playing || newCreative.pictures.empty() || newCreative.seconds <= 0.0f) return;
    if (!root) Build();
    creative = std::move(newCreative);
    finished = std::move(whenFinished);
    played = 0.0f;
    playing = true;
    titleLabel->SetText(creative.title);
    root->SetActive(true);
    Advance(0.0f);
}

void RewardedPlayer::Advance(float realSeconds) {
    if (!playing) return;
    // Negative time counts as none, and a long frame cannot run past the duration.
    played = std::min(creative.seconds, played + std::max(0.0f, realSeconds));
    const int count = static_cast<int>(creative.pictures.size());
    // With 15 seconds and three pictures, each gets 5. At 4.7 the first is 0.3 into its 0.6 second
    // fade, so the next one shows at half strength.
    const float perPicture = creative.seconds / static_cast<float>(count);
    const int shown = PictureShown();
    const float intoPicture = played - perPicture * static_cast<float>(shown);
    ShowPicture(*back, shown, intoPicture / perPicture, 1.0f);
    // The last moments of a picture fade the next one in over it.
    const float fadeStart = perPicture - std::min(kCrossfadeSeconds, perPicture * 0.5f);
    if (shown + 1 < count && intoPicture > fadeStart) {
        const float fade = Smooth((intoPicture - fadeStart) / (perPicture - fadeStart));
        // Progress is negative before the next picture's own turn, so its motion carries on
        // without a jump when it moves to back at 0.
        ShowPicture(*front, shown + 1, (intoPicture - perPicture) / perPicture, fade);
    } else {
        front->Object().SetActive(false);
    }
    UpdateRing();
    // This comes last because End clears the pictures that the lines above read.
    if (played >= creative.seconds) End(true);
}

void RewardedPlayer::ShowPicture(ui::RawImage& image, int picture, float progress, float alpha) {
    // The index must be valid and its texture non-null, as neither is checked here.
    const std::shared_ptr<ui::UiTexture>& texture = creative.pictures[static_cast<size_t>(picture)];
    image.texture = texture;
    const float screenAspect = static_cast<float>(std::max(1, Application::ScreenWidth())) /
                               static_cast<float>(std::max(1, Application::ScreenHeight()));
    const float pictureAspect = static_cast<float>(std::max(1, texture->Width())) /
                                static_cast<float>(std::max(1, texture->Height()));
    // The part below 0 covers the fade-in, which is at most half a picture long. The range -0.5 to
    // 1 is then mapped to 0 to 1, so the zoom factor shrinks from 1, through 0.96 at progress 0,
    // to 0.88.
    const float t = std::clamp(progress, -0.5f, 1.0f);
    image.uvRect = CoverUv(pictureAspect, screenAspect, 1.0f - kZoomPerPicture * (t + 0.5f) / 1.5f, DriftOf(picture, (t + 0.5f) / 1.5f));
    image.color = Color(1.0f, 1.0f, 1.0f, alpha);
    image.Object().SetActive(true);
}

void RewardedPlayer::UpdateRing() {
    ring->fillAmount = creative.seconds > 0.0f ? SecondsLeft() / creative.seconds : 0.0f;
    // Rounded up: 14.2 left reads 15, and 0 appears only at the end.
    secondsLabel->SetText(std::to_string(static_cast<int>(std::ceil(SecondsLeft()))));
}

void RewardedPlayer::Close() {
    if (playing) End(false);
}

void RewardedPlayer::End(bool watchedToEnd) {
    playing = false;
    root->SetActive(false);
    // The pictures go with the creative; a new video brings its own.
    back->texture.reset();
    front->texture.reset();
    // Moved out and called last, with playing already false, so a callback that starts another
    // video does not have its new callback or pictures wiped here.
    Finished done = std::move(finished);
    finished = {};
    creative.pictures.clear();
    if (done) done(watchedToEnd);
}

float RewardedPlayer::SecondsLeft() const { return std::max(0.0f, creative.seconds - played); }

int RewardedPlayer::PictureShown() const {
    const int count = static_cast<int>(creative.pictures.size());
    if (count == 0 || creative.seconds <= 0.0f) return 0;
    // At the full duration of three pictures the division gives 3, and the clamp holds it at 2.
    const int index = static_cast<int>(played / (creative.seconds / static_cast<float>(count)));
    return std::clamp(index, 0, count - 1);
}

}  // namespace engine
