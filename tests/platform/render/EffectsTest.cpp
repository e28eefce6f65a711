/*
 * Drives particle systems and trails through a real engine and renderer, one fixed 1/60 s step at
 * a time, and checks live counts, draw statistics and pixels. Because each step is the same
 * length, expected counts follow from frames elapsed, the emission rate and the lifetime. A step
 * both advances the effects and draws them, so the renderer's statistics describe the last step
 * taken. The settings built by Sparks() keep a system idle until a test calls Play or Emit; tests
 * that read colours also hold the particles still so that a known pixel can be sampled.
 */
#include <cmath>
#include <string>

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;

namespace {

// Alpha is not compared, so the fourth channel of an expected colour has no effect. The tolerance
// applies to each channel separately and is inclusive: 252 against 255 passes, 251 does not.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The fixed lifetime of 0.5 s is 30 frames and the burst comes on top of the steady rate. The
// counts written out in the tests depend on these numbers, so changing one here means working the
// counts out again.
ParticleSystem::Settings Sparks() {
    ParticleSystem::Settings s;
    s.maxParticles = 200;
    s.emissionRate = 60.0f;  // one a frame at 60 Hz
    s.burst = 10;
    s.lifetime = {0.5f, 0.5f};
    s.playOnEnable = false;
    return s;
}

}  // namespace

class Effects : public RenderFixture {
protected:
    // Draw() from the base fixture also takes one such step, so a test mixing the two must count
    // each Draw() as a frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step(1.0 / 60.0);
    }
    ParticleSystem& MakeSparks() {
        SceneObject& object = SceneObject::Create("sparks");
        object.GetTransform().localPosition = Vector3(0.0f, 0.0f, 5.0f);
        return object.AddComponent<ParticleSystem>(
            Sparks(), Material::Create("spark", Material::Shading::Unlit, Color(1.0f), Material::Blend::Additive));
    }
};

TEST_F(Effects, ParticlesPlayStopAndClear) {
    MakeCamera(Vector3(0.0f));
    ParticleSystem& sparks = MakeSparks();
    Frames(3);
    EXPECT_EQ(sparks.ParticleCount(), 0u) << "nothing before Play";

    sparks.Play();
    EXPECT_EQ(sparks.ParticleCount(), 10u) << "the burst";
    // Twelve frames add one particle each to the burst of 10, giving 22. The burst is then 12
    // frames old, well short of the 30 at which it dies.
    Frames(12);
    EXPECT_EQ(sparks.ParticleCount(), 22u);

    sparks.Stop();
    const size_t living = sparks.ParticleCount();
    Frames(3);
    EXPECT_EQ(sparks.ParticleCount(), living) << "stopped: none added, none dead yet";
    // The last particle was emitted just before Stop, so it is now about 33 frames old (0.55 s),
    // past the 0.5 s lifetime; the burst went earlier.
    Frames(30);
    EXPECT_EQ(sparks.ParticleCount(), 0u) << "they die out after their lifetime";
    EXPECT_FALSE(sparks.IsAlive());

    sparks.Play();
    sparks.Clear();
    EXPECT_EQ(sparks.ParticleCount(), 0u);
    EXPECT_TRUE(sparks.IsPlaying()) << "clearing does not stop";
}

TEST_F(Effects, EmissionSwitchAndVisibilityAreSeparateFromPlaying) {
    MakeCamera(Vector3(0.0f));
    ParticleSystem& sparks = MakeSparks();
    // Emission is off before Play, so the burst is withheld as well as the steady stream.
    sparks.SetEmissionEnabled(false);
    sparks.Play();
    Frames(10);
    EXPECT_EQ(sparks.ParticleCount(), 0u);
    EXPECT_TRUE(sparks.IsPlaying());

    sparks.SetEmissionEnabled(true);
    Frames(10);
    // Ten frames give ten particles and no more: the burst missed at Play is not made up when
    // emission comes back.
    EXPECT_EQ(sparks.ParticleCount(), 10u);
    EXPECT_EQ(renderer->LastFrameStats().particles, 10);

    sparks.SetVisible(false);
    Frames(1);
    EXPECT_EQ(renderer->LastFrameStats().particles, 0) << "hidden particles are not drawn";
    EXPECT_EQ(sparks.ParticleCount(), 11u) << "but still live";
}

// The explosion takes the ball's colour as its start colour.
TEST_F(Effects, StartColourTintsNewParticles) {
    Camera& camera = MakeCamera(Vector3(0.0f));
    camera.backgroundColor = Color(0, 0, 0, 1);
    ParticleSystem& burst = MakeSparks();
    burst.material->blend = Material::Blend::Alpha;
    // No speed, a point shape and a size of 2 leave one large particle straight ahead of the
    // camera, covering the centre pixel that is read below. Alpha blending over black replaces the
    // additive blend of MakeSparks.
    burst.settings.speed = {0.0f, 0.0f};
    burst.settings.shape = ParticleSystem::Shape::Point;
    burst.settings.size = {2.0f, 2.0f};
    burst.settings.endColorFactor = Color(1.0f);
    burst.SetStartColor(Color(1.0f, 0.0f, 1.0f, 1.0f));
    // Emit works without Play, so exactly one particle exists and no burst overlaps it.
    burst.Emit(1);
    const FrameImage image = Draw();
    const Color32 centre = PixelAt(image, image.width / 2, image.height / 2);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 15);
    EXPECT_GT(centre.b, 240);
}

TEST_F(Effects, ParticleSystemsSharingAMaterialCostOneDraw) {
    MakeCamera(Vector3(0.0f));
    // One material object is shared by all the systems. Creating one inside the loop would give a
    // draw for each system, as the test with three materials shows.
    const auto glow = Material::Create("glow", Material::Shading::Unlit, Color(1.0f), Material::Blend::Additive);
    for (int i = 0; i < 8; ++i) {
        SceneObject& object = SceneObject::Create("glow");
        object.GetTransform().localPosition = Vector3(static_cast<float>(i) - 4.0f, 0.0f, 10.0f);
        object.AddComponent<ParticleSystem>(Sparks(), glow).Play();
    }
    Frames(2);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    // Each system has its burst of 10 plus one particle for each of the two frames, so 8 * 12 = 96
    // are drawn.
    EXPECT_EQ(renderer->LastFrameStats().particles, 8 * 12);
}

TEST_F(Effects, TrailFollowsClearsAndStopsEmitting) {
    MakeCamera(Vector3(0.0f, 3.0f, -5.0f), 20.0f);
    SceneObject& ball = SceneObject::Create("ball");
    TrailRenderer& trail = ball.AddComponent<TrailRenderer>();
    trail.material = Material::Create("trail", Material::Shading::Unlit, Color(1.0f), Material::Blend::Alpha);
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // A move of 0.2 exceeds the minimum distance of 0.1, so each frame leaves one point. Ten
        // frames last about 0.17 s, less than the trail's 0.5 s, so none has expired when they are
        // counted.
        ball.GetTransform().localPosition.z += 0.2f;
        Frames(1);
    }
    EXPECT_EQ(trail.PointCount(), 10u);
    EXPECT_GT(renderer->LastFrameStats().trailQuads, 0);

    Frames(1);  // standing still adds nothing
    EXPECT_EQ(trail.PointCount(), 10u);

    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0u);
    trail.SetEmitting(false);
    for (int i = 0; i < 5; ++i) {
        ball.GetTransform().localPosition.z += 0.2f;
        Frames(1);
    }
    EXPECT_EQ(trail.PointCount(), 0u) << "off: no new points";
    EXPECT_EQ(renderer->LastFrameStats().trailQuads, 0);

    trail.SetEmitting(true);
    for (int i = 0; i < 5; ++i) {
        ball.GetTransform().localPosition.z += 0.2f;
        Frames(1);
    }
    // Only the five moves made since emitting resumed count; the path covered while it was off
    // leaves no points behind.
    EXPECT_EQ(trail.PointCount(), 5u);
    // Forty frames are about 0.67 s, longer than the trail's 0.5 s, so four of the five points
    // expire.
    Frames(40);
    EXPECT_EQ(trail.PointCount(), 1u) << "points older than the trail's time fade out; the newest stays while emitting";
}

// Systems of different materials are drawn one run each, out of one
// stream: each run draws its own particles where they are, in its colour,
// the second and third as well as the first.
TEST_F(Effects, EachMaterialsParticlesAreDrawnWhereTheyStandInItsColour) {
    Camera& camera = MakeCamera(Vector3(0.0f));
    camera.backgroundColor = Color(0, 0, 0, 1);
    struct Spot {
        float x;
        Color colour;
        Color32 expected;
    };
    const Spot spots[] = {{-2.0f, Color(1, 0, 0, 1), {255, 0, 0, 255}},
                          {0.0f, Color(0, 1, 0, 1), {0, 255, 0, 255}},
                          {2.0f, Color(0, 0, 1, 1), {0, 0, 255, 255}}};
    for (const Spot& spot : spots) {
        SceneObject& object = SceneObject::Create("spot");
        object.GetTransform().localPosition = Vector3(spot.x, 0.0f, 10.0f);
        ParticleSystem::Settings s = Sparks();
        // Each particle must stay on its object's position, because the pixel sampled later is
        // computed from spot.x alone. At size 1 and 2 apart, the spots do not overlap.
        s.speed = {0.0f, 0.0f};
        s.shape = ParticleSystem::Shape::Point;
        s.size = {1.0f, 1.0f};
        s.endColorFactor = Color(1.0f);
        object.AddComponent<ParticleSystem>(
                  s, Material::Create("spot", Material::Shading::Unlit, spot.colour, Material::Blend::Alpha))
            .Emit(1);
    }
    const FrameImage image = Draw();
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 3);
    // Where each spot's centre lands: x / z of the way to the edge, which
    // the camera's horizontal half-angle puts at z tan(half-angle).
    const float halfWidthAt10 = 10.0f * std::tan(glm::radians(camera.fieldOfView * 0.5f)) * camera.Aspect();
    for (const Spot& spot : spots) {
        // Maps the offset from the view's axis to a column: 0 gives the middle of the image, and
        // if the half width were 10, x = -2 would give 0.5 - 0.1 = 0.4 of the width.
        const int x = static_cast<int>(image.width * (0.5f + 0.5f * spot.x / halfWidthAt10));
        const Color32 seen = PixelAt(image, x, image.height / 2);
        EXPECT_TRUE(Near(seen, spot.expected)) << "at x " << spot.x << ": " << Describe(seen);
    }
}
