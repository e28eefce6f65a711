/*
 * Chooses the rendering preset, either from the stored level or by measuring the frame rate. Once
 * storage is ready, a stored level is applied and the component switches itself off; otherwise the
 * last preset is applied for the time being. After StartAutomaticQualityCheck, Update gathers
 * samples and AnalyseFps compares their mean with the limit. A good mean saves the level and ends
 * the check, while a poor one goes through StepDown to the preset below and measures again, until
 * a level passes or the lowest is reached.
 */
#include "device/QualityManager.h"

#include <cmath>

#include "app/frame/GameConfig.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "device/HardwareManager.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"

engine::Event<> QualityManager::OnQualityLevelUpdated;

namespace {

// The lowest preset also draws at three quarters of the screen's size.
constexpr float kLowestLevelScale = 0.75f;

}  // namespace

void QualityManager::Init() {
    const std::vector<std::string> presets = engine::QualitySettings::Names();
    // Keeps a second Init from listing the presets twice. The position in the list is the level
    // number that gets saved.
    qualityLevels.clear();
    for (size_t i = 0; i < presets.size(); ++i)
        qualityLevels.emplace_back(static_cast<int>(i), presets[i], i == 0 ? kLowestLevelScale : 1.0f);
    engine::QualitySettings::SetTargetFrameRate(GameConfig::QUALITY_FPS_TARGET);
    initialized = true;
}

void QualityManager::OnEnable() {
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { OnStorageReady(); });
}

void QualityManager::OnDisable() { StorageManager::OnStorageManagerInitialized.Detach(this); }

void QualityManager::OnStorageReady() {
    StorageManager& storage = StorageManager::Instance();
    // Asks whether a value exists, because 0 is a valid level and could not stand for nothing
    // stored.
    if (storage.HasInt(SaveKeys::QUALITY_LEVEL)) {
        qualityLevelDetermined = true;
        SetQualityLevel(storage.LoadInt(SaveKeys::QUALITY_LEVEL), false, true);
    } else {
        SetDefaultQualityLevel();
    }
}

// Neither saves the level nor disables the component: it is a starting point, and Update must keep
// running for a later check.
void QualityManager::SetDefaultQualityLevel() {
    qualityLevelDetermined = false;
    if (!qualityLevels.empty()) SetQualityLevel(static_cast<int>(qualityLevels.size()) - 1, false, false);
}

void QualityManager::SetQualityLevel(int level, bool saveValue, bool disable) {
    if (qualityLevels.empty()) return;
    // A stored level from a build with more presets is cut to this one's.
    level = std::clamp(level, 0, static_cast<int>(qualityLevels.size()) - 1);
    currentQualityLevelIndex = level;
    currentQualityLevel = qualityLevels[static_cast<size_t>(level)];
    if (saveValue) StorageManager::Instance().SaveInt(SaveKeys::QUALITY_LEVEL, level);
    ApplyEngineLevel(currentQualityLevel);
    // The device layer sits below this one, so its screen metrics are
    // brought up to date here rather than by a subscription.
    HardwareManager::UpdateScreenMetrics();
    OnQualityLevelUpdated.Raise();
    if (disable) SetEnabled(false);
}

void QualityManager::ApplyEngineLevel(const QualityLevel& level) {
    // Scales the stored screen size and drops fractions: 1920 by 1080 at 0.75 gives 1440 by 810.
    // HardwareManager must have measured the screen before, or the size is 0 by 0.
    engine::QualitySettings::SetResolution(static_cast<int>(HardwareManager::ScreenWidth * level.screenScale),
                                           static_cast<int>(HardwareManager::ScreenHeight * level.screenScale));
    engine::QualitySettings::SetQualityLevel(level.index, true);
}

void QualityManager::StartAutomaticQualityCheck() {
    // Update writes into this list by index, so it needs its full length before calculatingFps is
    // set.
    fpsValues.assign(MAX_FPS_VALUES, 0);
    fpsValueIndex = 0;
    calculatingFps = true;
}

void QualityManager::Update() {
    if (!calculatingFps) return;
    // Real frame time: the rate the device draws at, whatever the game's
    // time scale; a paused game (scale 0) samples 0.
    const float frameTime = engine::Time::UnscaledDeltaTime();
    if (frameTime <= 0.0f) return;
    timeleft -= frameTime;
    // Adds this frame's own rate: 0.02 s at normal time scale adds 50. The sample below is the
    // mean of these rates, so two frames at 50 and 100 give 75.
    accum += engine::Time::TimeScale() / frameTime;
    ++frames;
    if (timeleft > 0.0f) return;
    fpsValues[static_cast<size_t>(fpsValueIndex)] = static_cast<int>(std::nearbyint(accum / static_cast<float>(frames)));
    timeleft = FPS_UPDATE_INTERVAL;
    accum = 0.0f;
    frames = 0;
    if (++fpsValueIndex < MAX_FPS_VALUES) return;
    // Cleared first because AnalyseFps empties the list, and another pass through Update would
    // write outside it.
    calculatingFps = false;
    AnalyseFps();
}

void QualityManager::AnalyseFps() {
    int sum = 0;
    for (int value : fpsValues) sum += value;
    // Whole-number division drops the fraction, so a mean just under the limit fails, while one
    // equal to it passes.
    const int mean = sum / MAX_FPS_VALUES;
    fpsValues.clear();
    if (mean < GameConfig::QUALITY_FPS_MIN_LIMIT)
        StepDown();
    else
        SetQualityLevel(currentQualityLevelIndex, true, true);
}

void QualityManager::StepDown() {
    if (currentQualityLevelIndex > 0) {
        if (showQualityLevelIndicator) showQualityLevelIndicator();
        // The index drops at once, but the preset itself changes in the routine after its first
        // wait.
        --currentQualityLevelIndex;
        StartRoutine(WaitBeforeTestingNextQualityLevel(), "quality step down");
        return;
    }
    if (hideQualityLevelIndicator) hideQualityLevelIndicator();
    // Nothing lower is left, so level 0 is saved and the check ends even though the rate was too
    // low.
    SetQualityLevel(0, true, true);
}

engine::Routine QualityManager::WaitBeforeTestingNextQualityLevel() {
    co_await engine::WaitSeconds(0.2f);
    currentQualityLevel = qualityLevels[static_cast<size_t>(currentQualityLevelIndex)];
    ApplyEngineLevel(currentQualityLevel);
    // calculatingFps is still false during both waits, so the frames around the switch do not
    // count in the new samples. Each round starts one level lower, which is why the loop of checks
    // comes to an end.
    co_await engine::WaitSeconds(0.5f);
    if (hideQualityLevelIndicator) hideQualityLevelIndicator();
    StartAutomaticQualityCheck();
}
