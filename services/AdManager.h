#pragma once
// Rewarded videos. This build has no ad network, so there is never a video
// loaded: IsRewardedAdAvailable answers false and every caller takes its
// no-video path (the continue offer greys its video button, the gift menu
// says "AD_NOT_AVAILABLE"). The events exist so that the menus can listen
// for the outcome of a video once a network delivers one.
#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"

class AdManager : public GenericSingleton<AdManager> {
public:
    // A rewarded video was watched to the end / was closed early.
    static engine::Event<> OnRewardedAdCompleted;
    static engine::Event<> OnRewardedAdCancelled;

    void Init() override { initialized = true; }

    // Whether a rewarded video is loaded and can be shown now.
    bool IsRewardedAdAvailable() const { return false; }
    // Shows the loaded video; with none loaded nothing happens and no
    // outcome is raised, which is what callers see after asking first.
    void ShowRewardedAd() {}
};
