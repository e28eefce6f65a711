#pragma once
// What the desktop ad network shows while a rewarded video plays: the
// creative's pictures over the whole screen, each slowly drifting and
// zooming and fading into the next, for the creative's duration; a ring in
// the top-right corner that empties as the time runs out, with the seconds
// left in it; and a close button in the top-left corner. It sits on a
// canvas of its own above every other, among the objects kept across
// scenes, and catches every touch while it shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiTexture.h"

namespace engine {

class SceneObject;
namespace ui {
class Image;
class RawImage;
class Text;
}  // namespace ui

struct RewardedCreative {
    std::string title;
    float seconds = 0.0f;
    std::vector<std::shared_ptr<ui::UiTexture>> pictures;
};

class RewardedPlayer {
public:
    // Over every canvas of the game (their sort orders stay far below).
    static constexpr int kSortOrder = 30000;
    // How long one picture takes to fade into the next.
    static constexpr float kCrossfadeSeconds = 0.6f;
    // How far a picture zooms in over its time on screen.
    static constexpr float kZoomPerPicture = 0.12f;

    using Finished = std::function<void(bool watchedToEnd)>;

    RewardedPlayer() = default;
    RewardedPlayer(const RewardedPlayer&) = delete;
    RewardedPlayer& operator=(const RewardedPlayer&) = delete;

    // Starts showing the creative; finished runs once, when it ends or is closed.
    void Play(RewardedCreative creative, Finished finished);
    bool Playing() const { return playing; }
    // Moves the pictures and the ring on by real seconds; ends the video at its duration.
    void Advance(float realSeconds);
    // The player closed it early (the close button, the back key).
    void Close();

    float SecondsLeft() const;
    float SecondsPlayed() const { return played; }
    // Which picture is in front now (0-based).
    int PictureShown() const;
    const RewardedCreative& Creative() const { return creative; }

private:
    void Build();
    void End(bool watchedToEnd);
    void ShowPicture(ui::RawImage& image, int picture, float progress, float alpha);
    void UpdateRing();

    RewardedCreative creative;
    Finished finished;
    bool playing = false;
    float played = 0.0f;

    SceneObject* root = nullptr;
    ui::RawImage* back = nullptr;   // the picture being shown
    ui::RawImage* front = nullptr;  // the next one, fading in over it
    ui::Image* ring = nullptr;
    ui::Text* secondsLabel = nullptr;
    ui::Text* titleLabel = nullptr;
};

}  // namespace engine
