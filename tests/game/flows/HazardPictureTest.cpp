// What kills must read on every floor colour: a firing laser beam and the
// crash explosion, drawn by the real renderer into an offscreen window over
// the booted game. The pixels an effect changes are found by drawing the
// same moment with and without it; they must stand out from the floor they
// cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "app/scenes/main/MainSceneData.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/effects/ParticleFX.h"
#include "gameplay/pieces/Laser.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "tests/support/OffscreenWindowSuite.h"

namespace {

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }
// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double Contrast(const uint8_t* a, const uint8_t* b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// A red nobody takes for pink or white.
bool SaturatedRed(const uint8_t* p) { return p[0] >= 150 && p[1] <= p[0] * 0.45 && p[2] <= p[0] * 0.45; }

// The pixels an effect changed, and how they compare with what they cover.
struct Difference {
    int pixels = 0;
    double meanContrast = 0.0;
    double redShare = 0.0;
};

Difference Compare(const engine::FrameImage& with, const engine::FrameImage& without) {
    Difference d;
    double contrast = 0.0;
    int red = 0;
    for (size_t i = 0; i + 3 < with.rgba.size() && i + 3 < without.rgba.size(); i += 4) {
        const uint8_t* a = &with.rgba[i];
        const uint8_t* b = &without.rgba[i];
        const int change = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        if (change < 16) continue;
        ++d.pixels;
        contrast += Contrast(a, b);
        red += SaturatedRed(a) ? 1 : 0;
    }
    if (d.pixels > 0) {
        d.meanContrast = contrast / d.pixels;
        d.redShare = static_cast<double>(red) / d.pixels;
    }
    return d;
}

class HazardPicture : public OffscreenWindowSuite<MenuFlow> {
protected:
    void BeforeLaunch() override {
        ASSERT_NE(window, nullptr);
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game.eng, engine::Renderer::Mode::Draw);
    }
    void TearDown() override {
        renderer.reset();
        MenuFlow::TearDown();
    }

    BallScript& Ball() { return *GameManager::Instance()._ballScript; }
    engine::Vector3 BallAt() { return GameManager::Instance().ball->GetTransform().Position(); }

    // The floor, the sky and the fog in one colour of the palette, as the
    // ball's colour cycle paints them.
    void PaintFloor(const engine::Color& color) {
        MainSceneData::Material("Floor")->color = color;
        Ball().camera->backgroundColor = color;
        Ball().camera->fog.color = color;
    }

    engine::FrameImage Draw(const std::string& name) {
        renderer->RenderFrame();
        engine::FrameImage image;
        EXPECT_TRUE(renderer->ReadPixels(image));
        // For a look at the pictures themselves: VELMORA_PICTURE_DIR=/some/folder.
        if (const char* folder = std::getenv("VELMORA_PICTURE_DIR")) {
            std::string error;
            engine::WritePng(std::string(folder) + "/" + name + ".png", image, error);
        }
        return image;
    }

    // A shape wall with lasers from its pool, put on the track so that its
    // first laser crosses the floor a few units ahead of the ball.
    Laser* PlaceLaserAhead() {
        for (INGAME_OBJECT kind : {INGAME_OBJECT::WALL_ROOM_1, INGAME_OBJECT::WALL_ROOM_2, INGAME_OBJECT::WALL_ROOM_3,
                                   INGAME_OBJECT::WALL_ROOM_4, INGAME_OBJECT::WALL_ROOM_5, INGAME_OBJECT::WALL_ROOM_6}) {
            engine::SceneObject* room = PoolManager::Instance().GetInGameObject(kind);
            if (!room) continue;
            Laser* laser = room->GetComponentInChildren<Laser>(true);
            if (!laser) {
                PoolManager::Instance().ReturnInGameObject(kind, room);
                continue;
            }
            room->SetActive(true);
            const engine::Vector3 laserInRoom = laser->GetTransform().Position() - room->GetTransform().Position();
            room->GetTransform().SetPosition(BallAt() + engine::Vector3(0.0f, 0.0f, 6.0f - laserInRoom.z));
            return laser;
        }
        return nullptr;
    }

    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(HazardPicture, AFiringBeamIsARedBarOnEveryFloorColour) {
    Laser* laser = PlaceLaserAhead();
    ASSERT_NE(laser, nullptr) << "no shape wall with a laser";
    ASSERT_NE(laser->beam, nullptr);
    game.Step();
    const auto& palette = MainSceneData::FloorPalette();
    for (size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE("floor colour " + std::to_string(i));
        PaintFloor(palette[i]);
        laser->beam->SetActive(false);
        const engine::FrameImage off = Draw("beam-off-" + std::to_string(i));
        laser->beam->SetActive(true);
        const engine::FrameImage on = Draw("beam-on-" + std::to_string(i));
        const Difference d = Compare(on, off);
        ASSERT_GT(d.pixels, 300) << "the beam is hardly drawn";
        EXPECT_GE(d.meanContrast, 3.0) << "the beam fades into the floor";
        EXPECT_GE(d.redShare, 0.25) << "too little of the beam is red";
    }
}

// The explosion of a real crash, for a light and a dark ball.
class CrashPicture : public HazardPicture, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(CrashPicture, TheExplosionStandsOutOnEveryFloor) {
    const auto& balls = MainSceneData::BallCollection();
    const auto look = std::find_if(balls.begin(), balls.end(), [&](const auto& b) { return b.name == GetParam(); });
    ASSERT_NE(look, balls.end());
    Data().SetPlayerBall(0, static_cast<int>(look - balls.begin()));
    ASSERT_TRUE(PlayUntilCrash());
    game.Step(4);  // the first moments, when the crash must read
    // The burning explosion, wherever the crash put it.
    std::vector<ParticleFX*> effects;
    GameManager::Instance().ball->GetScene().FindObjectsOfType(effects);
    const auto burning = std::find_if(effects.begin(), effects.end(), [](const ParticleFX* fx) { return fx->active; });
    ASSERT_NE(burning, effects.end()) << "no explosion at the crash";
    std::vector<engine::ParticleSystem*> systems;
    (*burning)->Object().GetComponentsInChildren(systems);
    const auto& palette = MainSceneData::FloorPalette();
    for (size_t i = 0; i < palette.size(); ++i) {
        SCOPED_TRACE("floor colour " + std::to_string(i));
        PaintFloor(palette[i]);
        const std::string name = std::string(GetParam()) + "-" + std::to_string(i);
        const engine::FrameImage on = Draw("explosion-on-" + name);
        for (engine::ParticleSystem* system : systems) system->SetVisible(false);
        const engine::FrameImage off = Draw("explosion-off-" + name);
        for (engine::ParticleSystem* system : systems) system->SetVisible(true);
        const Difference d = Compare(on, off);
        ASSERT_GT(d.pixels, 800) << "the explosion is hardly drawn";
        EXPECT_GE(d.meanContrast, 3.0) << "the explosion fades into what is behind it";
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDarkBalls, CrashPicture, ::testing::Values("Snow", "Obsidian"));

}  // namespace
