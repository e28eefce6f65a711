// The cross-promotion panel: the maker's picture of another game over the
// main menu, fitted to the canvas; a tap on it opens that game's store page,
// the close button and the back key close it.
#include <algorithm>
#include <cmath>

#include "device/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/CanvasConfig.h"
#include "ui/StorePageBridge.h"
#include "ui/UIManager.h"

// Starts from one side, a fixed share of the canvas, and derives the other from the picture's
// aspect ratio, so the picture is never stretched. Sides are floored to whole canvas units. Two
// checks then bring an oversized result back inside the canvas.
engine::Vector2 UIManager::CrosspromoAdImageSize(float pictureWidth, float pictureHeight, engine::Vector2 canvasSize,
                                                 bool screenWiderThanTall, bool canvasScalesByWidth) {
    // Keeps the division below from meeting a zero height; a picture without an area gets a zero
    // size.
    if (pictureWidth <= 0.0f || pictureHeight <= 0.0f) return {0.0f, 0.0f};
    const float r = pictureWidth / pictureHeight;
    float width = 0.0f, height = 0.0f;
    if (screenWiderThanTall || canvasScalesByWidth) {
        width = std::floor(canvasSize.x * crosspromoAdCanvasShare);
        height = std::floor(width / r);
    } else {
        height = std::floor(canvasSize.y * crosspromoAdCanvasShare);
        width = std::floor(r * height);
    }
    // A picture whose other side would run off the canvas (a tall picture in
    // a landscape window) is shrunk to fit it instead.
    if (width > std::floor(canvasSize.x)) {
        width = std::floor(canvasSize.x);
        height = std::floor(width / r);
    }
    // Runs second because fitting the width may still leave the height too large. It only makes
    // the width smaller, so the first check keeps holding. For example, a 500 by 1000 picture that
    // comes out 960 by 1920 on a 1920 by 1080 canvas ends as 540 by 1080.
    if (height > std::floor(canvasSize.y)) {
        height = std::floor(canvasSize.y);
        width = std::floor(r * height);
    }
    return {width, height};
}

void UIManager::OnCrosspromoAdAvailable(CrosspromoAd _ad) {
    // The texture is replaced only by an ad that has both a picture and an address; otherwise the
    // panel keeps the texture it had.
    if (_ad.image && !_ad.url.empty() && crosspromoAdImage) crosspromoAdImage->texture = _ad.image;
    AdManager& ads = AdManager::Instance();
    if (ads.OkToShowCrosspromoAds()) ads.ShowCrosspromoAd();
}

namespace {

AnalyticsManager::Params AdParams(const CrosspromoAd& ad) { return {{"Ad", ad.ad}, {"Url", ad.url}}; }

}  // namespace

// Sizes the panel to the texture set by OnCrosspromoAdAvailable. Without a panel, an image or a
// texture nothing opens and no show event is logged.
void UIManager::OnCrosspromoAdShow(CrosspromoAd _ad) {
    if (!crosspromoMenu || !crosspromoAdImage || !crosspromoAdImage->texture) return;
    const engine::ui::UiTexture& picture = *crosspromoAdImage->texture;
    const engine::Vector2 canvas = canvasMainRect ? canvasMainRect->GetSize() : engine::Vector2(1080.0f, 1920.0f);
    // The orientation comes from the real screen, while the size is worked out in canvas units.
    const bool landscape = engine::Application::ScreenWidth() > engine::Application::ScreenHeight();
    const bool byWidth = canvasMainConfig && canvasMainConfig->canvasScaleMatchHorizontal;
    const engine::Vector2 size = CrosspromoAdImageSize(static_cast<float>(picture.Width()),
                                                       static_cast<float>(picture.Height()), canvas, landscape, byWidth);
    if (crosspromoAdImageRect) crosspromoAdImageRect->sizeDelta = size;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Crosspromo_Ad_Show, AdParams(_ad));
    // Activated last, so the panel appears with its size already set.
    crosspromoMenu->SetActive(true);
}

void UIManager::OnCrosspromoAdClicked() {
    const CrosspromoAd ad = AdManager::Instance().GetCrosspromoAd();
    // An ad without an address ignores the tap entirely, with no event and no sound. A tap that
    // does open the store leaves the panel up.
    if (ad.url.empty()) return;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Crosspromo_Ad_Clicked, AdParams(ad));
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    StorePageBridge::OpenStorePage(ad.url);
}

void UIManager::OnCrosspromoAdCloseClicked() {
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Crosspromo_Ad_Close,
                                          AdParams(AdManager::Instance().GetCrosspromoAd()));
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    if (crosspromoMenu) crosspromoMenu->SetActive(false);
}

// Looks at the whole hierarchy, so a panel under a hidden parent does not count as showing, nor
// does a missing one.
bool UIManager::CrosspromoMenuShowing() const { return crosspromoMenu && crosspromoMenu->ActiveInHierarchy(); }
