// What drawing costs at 540 x 960 on this machine's GL (Mesa's software
// renderer here): a frame of a level-100-sized track against a bare clear
// and present, draw calls and heap allocations per steady frame, and the
// time from start to the first presented frame.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/LiveGame.h"
#include "platform/backend/SdlWindow.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/BendController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

SdlWindow& SharedWindow() {
    static std::unique_ptr<SdlWindow> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        WindowOptions options;
        options.vsync = false;
        auto w = SdlWindow::Open(options, error);
        if (!w) std::abort();
        return w;
    }();
    const WindowSize size = window->Size();
    Application::SetScreenSize(size.width, size.height);
    return *window;
}

// One frame as the game runs it: the engine's step draws, the window shows
// it, and the GPU (here the CPU) finishes before the clock stops.
void PresentFrame(Engine& eng, SdlWindow& window) {
    eng.Step(1.0 / 60.0);
    window.Present();
    glFinish();
}

struct Track {
    SceneObject* root = nullptr;
    SceneObject* ball = nullptr;
    Camera* camera = nullptr;
    MaterialPtr floor;
};

MeshRenderer& Place(SceneObject& parent, const MeshPtr& mesh, const MaterialPtr& material, Vector3 at,
                    Vector3 scale = Vector3(1.0f)) {
    SceneObject& object = SceneObject::Create("piece", &parent);
    object.GetTransform().localPosition = at;
    object.GetTransform().localScale = scale;
    return object.AddComponent<MeshRenderer>(mesh, material);
}

ParticleSystem& Glow(SceneObject& parent, const MaterialPtr& material, Vector3 at) {
    SceneObject& object = SceneObject::Create("glow", &parent);
    object.GetTransform().localPosition = at;
    ParticleSystem::Settings s;
    s.maxParticles = 24;
    s.emissionRate = 20.0f;
    s.lifetime = {0.6f, 1.0f};
    s.speed = {0.2f, 0.6f};
    s.size = {0.2f, 0.4f};
    return object.AddComponent<ParticleSystem>(s, material);
}

// Level 100: 660 rows, each a pair of walls round a wandering gap, with the
// shape walls, pads, spikes, coins and lasers generation puts among them,
// a floor, the ball with its trail and particles, fog and the bend.
Track BuildLevel100() {
    Track t;
    t.root = &SceneObject::Create("track");
    const auto wall = MeshBuilder::Box(Vector3(30.0f, 1.2f, 1.0f));
    const auto block = MeshBuilder::Box(Vector3(1.0f));
    const auto coin = MeshBuilder::Cylinder(0.35f, 0.08f, 16);
    const auto spike = MeshBuilder::Pyramid(0.5f, 0.6f);
    const auto beam = MeshBuilder::Quad(10.0f, 0.15f);
    const auto wallMat = Material::Create("wall", Material::Shading::Lit, Color(0.9f, 0.9f, 0.95f, 1.0f));
    const auto dangerMat = Material::Create("danger", Material::Shading::Lit, Color(0.9f, 0.2f, 0.2f, 1.0f));
    const auto padMat = Material::Create("pad", Material::Shading::Unlit, Color(0.2f, 0.9f, 0.4f, 1.0f));
    const auto coinMat = Material::Create("coin", Material::Shading::Lit, Color(1.0f, 0.8f, 0.1f, 1.0f));
    const auto beamMat =
        Material::Create("beam", Material::Shading::Unlit, Color(1.0f, 0.2f, 0.2f, 0.8f), Material::Blend::Additive);
    const auto glowMat =
        Material::Create("glow", Material::Shading::Unlit, Color(1.0f, 0.4f, 0.3f, 1.0f), Material::Blend::Additive);
    t.floor = Material::Create("floor", Material::Shading::Lit, Color(0.3f, 0.5f, 0.8f, 1.0f));

    Place(*t.root, MeshBuilder::Plane(80.0f, 700.0f, 1, 700), t.floor, Vector3(0.0f, 0.0f, 340.0f));
    float gapX = 0.0f;
    for (int row = 0; row < 660; ++row) {
        const float z = static_cast<float>(row);
        gapX += (row * 7919 % 3 - 1) * 0.5f;
        gapX = glm::clamp(gapX, -10.0f, 10.0f);
        Place(*t.root, wall, wallMat, Vector3(gapX - 2.75f - 15.0f, 0.6f, z));
        Place(*t.root, wall, wallMat, Vector3(gapX + 2.75f + 15.0f, 0.6f, z));
        if (row % 4 == 1) Place(*t.root, coin, coinMat, Vector3(gapX + 2.0f, 0.6f, z + 0.5f));
        if (row % 15 == 7) Place(*t.root, block, padMat, Vector3(gapX - 2.0f, 0.05f, z), Vector3(1.2f, 0.1f, 1.2f));
        if (row % 12 == 3)
            for (int s = 0; s < 3; ++s) Place(*t.root, spike, dangerMat, Vector3(gapX + 1.6f + 0.5f * s, 0.3f, z));
        if (row % 40 == 20) {
            // A shape wall's room: blocks and a laser between two posts.
            for (int b = 0; b < 6; ++b) Place(*t.root, block, dangerMat, Vector3(gapX - 4.0f + 1.6f * b, 0.5f, z + 3.0f + b));
            Place(*t.root, block, wallMat, Vector3(gapX - 5.0f, 0.7f, z + 12.0f), Vector3(0.6f, 1.4f, 0.6f));
            Place(*t.root, block, wallMat, Vector3(gapX + 5.0f, 0.7f, z + 12.0f), Vector3(0.6f, 1.4f, 0.6f));
            Place(*t.root, beam, beamMat, Vector3(gapX, 0.5f, z + 12.0f)).material->doubleSided = true;
            Glow(*t.root, glowMat, Vector3(gapX - 5.0f, 0.5f, z + 12.0f));
            Glow(*t.root, glowMat, Vector3(gapX + 5.0f, 0.5f, z + 12.0f));
        }
    }

    t.ball = &SceneObject::Create("ball", t.root);
    t.ball->GetTransform().localPosition = Vector3(0.0f, 0.5f, 0.0f);
    t.ball->AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.5f, 24, 16), coinMat);
    TrailRenderer& trail = t.ball->AddComponent<TrailRenderer>();
    trail.material = Material::Create("trail", Material::Shading::Unlit, Color(1.0f), Material::Blend::Alpha);
    trail.startWidth = 0.8f;
    Glow(*t.ball, glowMat, Vector3(0.0f));

    SceneObject& rig = SceneObject::Create("camera rig", t.ball);
    rig.GetTransform().localPosition = Vector3(0.0f, 4.5f, -7.0f);
    rig.GetTransform().SetLocalEulerAngles(Vector3(18.0f, 0.0f, 0.0f));
    t.camera = &rig.AddComponent<Camera>();
    t.camera->fog = Fog{true, Color(0.3f, 0.5f, 0.8f, 1.0f), 25.0f, 70.0f};
    t.camera->farClip = 200.0f;
    SceneObject& bend = SceneObject::Create("bend", t.ball);
    bend.AddComponent<BendController>(nullptr, 0.0025f, 0.0f);
    return t;
}

// The game's per-frame work on the scene: the ball rolls on, the palette
// colour moves through the floor, sky and fog.
void Advance(Track& t, int frame) {
    t.ball->GetTransform().localPosition.z = std::fmod(frame * (8.0f / 60.0f), 600.0f);
    const float k = 0.5f + 0.5f * std::sin(frame * 0.01f);
    const Color c = LerpColor(Color(0.3f, 0.5f, 0.8f, 1.0f), Color(0.8f, 0.4f, 0.6f, 1.0f), k);
    t.floor->color = c;
    t.camera->backgroundColor = c;
    t.camera->fog.color = c;
}

void BM_BareClearAndPresent(benchmark::State& state) {
    bench::EndLiveGame();
    SdlWindow& window = SharedWindow();
    Engine eng;
    Renderer renderer(eng);
    SceneObject::Create("camera").AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) PresentFrame(eng, window);
    for (auto _ : state) PresentFrame(eng, window);
    state.counters["draw_calls"] = renderer.LastFrameStats().drawCalls;
}
BENCHMARK(BM_BareClearAndPresent)->Unit(benchmark::kMillisecond);

// One frame of level 100 drawn as set up by configure (samples, scale,
// particles), with the bare frame beside it for the ratio.
template <class Configure>
void Level100Frame(benchmark::State& state, Configure configure) {
    bench::EndLiveGame();
    SdlWindow& window = SharedWindow();
    Engine eng;
    Renderer renderer(eng);
    configure(renderer);
    Track track = BuildLevel100();

    // The bare frame on the same engine, for the ratio: only the camera.
    track.root->SetActive(false);
    SceneObject& bareCamera = SceneObject::Create("bare camera");
    bareCamera.AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) PresentFrame(eng, window);
    constexpr int kBareFrames = 120;
    const auto bareStart = Clock::now();
    for (int i = 0; i < kBareFrames; ++i) PresentFrame(eng, window);
    const double bareSeconds = Seconds(Clock::now() - bareStart) / kBareFrames;
    SceneObject::Destroy(bareCamera);
    track.root->SetActive(true);

    int frame = 0;
    for (int i = 0; i < 120; ++i) Advance(track, frame++), PresentFrame(eng, window);  // grow every list once
    const uint64_t allocationsBefore = bench::AllocationCount();
    const auto start = Clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        Advance(track, frame++);
        PresentFrame(eng, window);
        ++frames;
    }
    const double frameSeconds = Seconds(Clock::now() - start) / static_cast<double>(frames);
    const RenderStats& stats = renderer.LastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(frames);
    state.counters["bare_ms"] = bareSeconds * 1e3;
    state.counters["ratio_to_bare"] = frameSeconds / bareSeconds;
    state.counters["samples"] = renderer.Multisampling();
    state.counters["render_scale"] = renderer.RenderScale();
}

// The argument is the samples a pixel: 0 draws plainly, 4 as High does.
void BM_Level100Frame(benchmark::State& state) {
    Level100Frame(state, [&](Renderer& renderer) { renderer.SetMultisampling(static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_Level100Frame)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The argument is the quality preset (0 Low at 0.75 of the window, 1 Medium,
// 2 High), as the quality manager applies it.
void BM_Level100FrameAtQuality(benchmark::State& state) {
    const int preset = static_cast<int>(state.range(0));
    Level100Frame(state, [&](Renderer&) {
        QualitySettings::SetResolution(preset == 0 ? Application::ScreenWidth() * 3 / 4 : Application::ScreenWidth(),
                                       preset == 0 ? Application::ScreenHeight() * 3 / 4 : Application::ScreenHeight());
        QualitySettings::SetQualityLevel(preset, true);
    });
    QualitySettings::SetResolution(Application::ScreenWidth(), Application::ScreenHeight());
    QualitySettings::SetQualityLevel(2, true);
}
BENCHMARK(BM_Level100FrameAtQuality)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// In process: window and context, the renderer's programs, and the first
// drawn and presented frame (Mesa compiles its shader variants here).
void BM_WindowToFirstPresentedFrame(benchmark::State& state) {
    bench::EndLiveGame();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    double windowMs = 0, rendererMs = 0, frameMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::string error;
        WindowOptions options;
        options.vsync = false;
        std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        Application::SetScreenSize(window->Size().width, window->Size().height);
        const auto t1 = Clock::now();
        Engine eng;
        auto renderer = std::make_unique<Renderer>(eng);
        const auto t2 = Clock::now();
        SceneObject::Create("camera").AddComponent<Camera>();
        PresentFrame(eng, *window);
        const auto t3 = Clock::now();
        windowMs = Seconds(t1 - t0) * 1e3;
        rendererMs = Seconds(t2 - t1) * 1e3;
        frameMs = Seconds(t3 - t2) * 1e3;
        renderer.reset();
    }
    state.counters["window_ms"] = windowMs;
    state.counters["renderer_ms"] = rendererMs;
    state.counters["first_frame_ms"] = frameMs;
}
BENCHMARK(BM_WindowToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole game from exec: `velmora --frames 1` boots, draws and presents
// one frame, saves and exits. An upper bound on start to first frame.
void BM_ProcessStartToFirstFrameAndExit(benchmark::State& state) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-first-frame").string();
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ") + VELMORA_BINARY +
                                " --frames 1 --data-dir " + dataDir + " >/dev/null 2>&1";
    for (auto _ : state) {
        const auto start = Clock::now();
        const int status = std::system(command.c_str());
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ProcessStartToFirstFrameAndExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
