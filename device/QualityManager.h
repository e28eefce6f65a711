#pragma once
// Picks the graphics quality at which the device keeps its frame rate. A
// device with no stored choice starts at the highest level; during its
// first run it measures the frame rate for about a second and a half and,
// while the average is under the limit, steps one level down and measures
// again. The level it settles on is stored and used from then on without
// measuring. Each level is an engine quality preset and a rendering scale.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

class QualityManager : public GenericSingleton<QualityManager> {
public:
    struct QualityLevel {
        int index = 0;            // the engine preset it selects
        std::string name;         // the preset's name
        float screenScale = 1.0f;  // of the screen's size, for the rendering resolution
        QualityLevel() = default;
        QualityLevel(int _index, std::string _name, float _scale) : index(_index), name(std::move(_name)), screenScale(_scale) {}
    };

    static constexpr int MAX_FPS_VALUES = 15;
    static constexpr float FPS_UPDATE_INTERVAL = 0.1f;

    // A level was applied.
    static engine::Event<> OnQualityLevelUpdated;
    // The menus' quality indicator, plugged in by the menu controller (which
    // sits above this layer); unset, nothing is shown.
    static inline std::function<void()> showQualityLevelIndicator;
    static inline std::function<void()> hideQualityLevelIndicator;

    std::vector<QualityLevel> qualityLevels;
    QualityLevel currentQualityLevel;
    int currentQualityLevelIndex = 0;
    bool qualityLevelDetermined = false;

    std::vector<int> fpsValues;
    int fpsValueIndex = 0;
    bool calculatingFps = false;
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;

    void Init() override;
    void SetQualityLevel(int level, bool saveValue, bool disable);
    void SetDefaultQualityLevel();
    void StartAutomaticQualityCheck();
    // Whether a run starting now should measure.
    bool WantsQualityCheck() const { return Enabled() && !qualityLevelDetermined; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStorageReady();
    void ApplyEngineLevel(const QualityLevel& level);
    void AnalyseFps();
    void StepDown();
    engine::Routine WaitBeforeTestingNextQualityLevel();
};
