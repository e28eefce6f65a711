#pragma once
// The loading screen: its layout (scene data, all in this file's .cpp) and
// the widgets through which LoadingManager shows its progress bar, its
// percentage, the transition overlay and whether the screen takes touches.
#include "app/frame/LoadingManager.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CanvasConfig;

class LoadingScreen : public engine::Component, public LoadingScreenView {
public:
    engine::ui::Canvas* canvas = nullptr;
    CanvasConfig* canvasConfig = nullptr;
    engine::ui::Image* progressBar = nullptr;    // its width is the progress
    engine::ui::Text* progressLabel = nullptr;   // the percentage
    engine::ui::Image* overlay = nullptr;        // full-screen transition colour
    engine::ui::EventSystem* canvasEventSystem = nullptr;

    void Show(const LoadingManager& loading) override;
    void PlayLoadingTick(float pitch) override;
    void PlayLoadingComplete() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

// Builds the loading canvas in the scene and makes it the manager's view.
LoadingScreen& BuildLoadingScreen(engine::Scene& scene, LoadingManager& loading);
