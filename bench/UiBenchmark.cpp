// Cost of the UI per frame on a canvas the size of a busy menu: building
// its triangles (layout walk, text, shapes) and finding what a touch hits,
// with the heap allocations of a steady frame (aim: none).
#include <benchmark/benchmark.h>

#include "bench/LiveGame.h"

#include <string>

#include "AllocationCounter.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiRenderer.h"

namespace {

namespace ui = engine::ui;

// Forty captioned buttons, a list of twenty cells and ten amounts with a coin.
struct BusyMenu {
    // The screen size is set before the canvas exists. At 540 x 960 it is exactly half the 1080 x
    // 1920 reference on both axes.
    BusyMenu() : eng(1) {
        engine::Application::SetScreenSize(540, 960);
        // The scene's routine returns at once because the constructor fills the scene itself. The
        // name has to be registered before LoadScene can find it.
        eng.Scenes().Register("Bench", [](engine::Scene&) -> engine::Routine { co_return; });
        engine::Scene& scene = *eng.Scenes().LoadScene("Bench");
        ui::CanvasParts parts = ui::CreateCanvas(scene, "Canvas", {1080, 1920}, 0.0f);
        canvas = &parts.canvas;
        ui::CreateFullScreenImage(parts.object, "Background", engine::Color(0.1f, 0.2f, 0.3f, 1));
        for (int i = 0; i < 40; ++i) {
            ui::ButtonParts b = ui::CreateButton(parts.object, "Button" + std::to_string(i), {240, 120},
                                                 engine::Color(0.2f, 0.7f, 0.4f, 1), "Spielen", "A", 40);
            // Four columns by ten rows. Integer division picks the row: button 9 is column 1, row
            // 2, at x = -140, y = 520. Steps of 260 and 140 leave gaps of 20 between buttons of
            // 240 x 120.
            b.rect.anchoredPosition = {-400.0f + (i % 4) * 260.0f, 800.0f - (i / 4) * 140.0f};
        }
        ui::ScrollParts list = ui::CreateScrollArea(parts.object, "List", {1000, 300}, true, {200, 300});
        list.viewport.anchoredPosition = {0, -700};
        // Twenty cells of 200 make 4000, four times the width of the viewport, so most of the list
        // lies outside it.
        list.content.sizeDelta = {4000, 300};
        for (int i = 0; i < 20; ++i)
            ui::CreateButton(list.content.Object(), "Cell", {10, 10}, engine::Color(1), std::to_string(i * 100));
        auto coin = std::make_shared<ui::SpriteAsset>();
        // 8 x 8 pixels of four bytes each need exactly 256 bytes.
        coin->Add("coin", ui::Sprite::Whole(ui::UiTexture::FromPixels(8, 8, std::vector<uint8_t>(256, 200))));
        for (int i = 0; i < 10; ++i) {
            ui::Text& amount = ui::CreateText(parts.object, "Amount", "1250<sprite=0>", 48, engine::Color(1));
            amount.sprites = coin;
            amount.GetRectTransform().anchoredPosition = {0, -200.0f - i * 50.0f};
        }
    }
    // The engine holds the scene that the canvas lives in, so the canvas pointer is good only as
    // long as this member.
    engine::Engine eng;
    ui::Canvas* canvas = nullptr;
};

void BM_UiBuildCanvasMesh(benchmark::State& state) {
    bench::EndLiveGame();
    BusyMenu menu;
    ui::UiMesh mesh;
    ui::UiRenderer::BuildMesh(*menu.canvas, mesh);  // first frame: layouts and glyphs
    // Read after the untimed first build, so what that build allocates stays out of the per-frame
    // figure. The loop passes the same mesh again each time.
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        ui::UiRenderer::BuildMesh(*menu.canvas, mesh);
        benchmark::DoNotOptimize(mesh.Vertices().data());
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(mesh.Vertices().size());
    state.counters["batches"] = static_cast<double>(mesh.Batches().size());
}
BENCHMARK(BM_UiBuildCanvasMesh)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastTouch(benchmark::State& state) {
    bench::EndLiveGame();
    BusyMenu menu;
    const uint64_t before = bench::AllocationCount();
    int hits = 0;
    // Adds 1 for a hit and 0 for a miss at one fixed point near the middle of the screen. The sum
    // is used afterwards so that the raycasts cannot be optimised away.
    for (auto _ : state) hits += ui::Raycast({270, 500}).has_value();
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/touch"] = static_cast<double>(bench::AllocationCount() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiRaycastTouch)->Unit(benchmark::kMicrosecond);

}  // namespace
