/*
 * Assembles the player's ball as a tree of scene objects and gives BallScript the pointers to its
 * parts. CreateBallRig makes the root with its body, collider and script, then hangs the skin
 * holder, shadow, trail, bend origin, camera and floor under it, so that they move with the ball.
 * The recycler is a separate root object, known to the script by its transform. The script's
 * fields must be filled before the scene activates, because that is when it reads them.
 */
#include "app/scenes/main/BallRig.h"

#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/PieceBuilder.h"
#include "app/scenes/main/TrackPieces.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/effects/CameraShake.h"
#include "gameplay/pieces/OffScreenCollider.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BendController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
namespace R = BallRigLook;

engine::ParticleSystem& AddTrailParticles(SceneObject& object) {
    engine::ParticleSystem::Settings s;
    // At 30 particles a second that live at most 0.6 s, about 18 exist at once, well under this
    // cap.
    s.maxParticles = 40;
    s.emissionRate = 30.0f;
    s.lifetime = {0.3f, 0.6f};
    s.speed = {0.2f, 0.6f};
    s.size = {0.12f, 0.22f};
    s.endSizeFactor = 0.1f;
    s.shape = engine::ParticleSystem::Shape::Sphere;
    s.radius = 0.3f;
    // World space leaves a particle where it was born, so the sparks string out behind the moving
    // ball.
    s.space = engine::ParticleSystem::Space::World;
    return object.AddComponent<engine::ParticleSystem>(s, MainSceneData::Material("SpeedLines"));
}

engine::ParticleSystem& AddSpeedLines(SceneObject& object) {
    engine::ParticleSystem::Settings s;
    s.maxParticles = 60;
    s.emissionRate = 70.0f;
    // CreateCamera leaves the object inactive, so the lines start when it is switched on.
    s.playOnEnable = true;
    s.lifetime = {0.25f, 0.4f};
    s.speed = {-30.0f, -22.0f};
    s.size = {0.04f, 0.07f};
    s.shape = engine::ParticleSystem::Shape::Box;
    s.boxSize = {9.0f, 5.0f, 2.0f};
    // Local space carries the lines along with the camera they hang from, whatever the speed of
    // the ball.
    s.space = engine::ParticleSystem::Space::Local;
    s.stretch = 0.06f;
    return object.AddComponent<engine::ParticleSystem>(s, MainSceneData::Material("SpeedLines"));
}

SceneObject& CreateRecycler(engine::Scene& scene) {
    // Wide enough to span any row wherever the walk has taken it.
    SceneObject& recycler = scene.CreateObject("OffScreenCollider");
    recycler.layer = LayerOf("Recycler");
    recycler.AddComponent<engine::RigidBody>();
    // Centred one unit up and 3 high, the box covers heights from -0.5 to 2.5, and 60 units to
    // either side.
    recycler.AddComponent<engine::BoxCollider>(Vector3(0.0f, 1.0f, 0.0f), Vector3(120.0f, 3.0f, 1.0f));
    recycler.AddComponent<OffScreenCollider>();
    return recycler;
}

void CreateCamera(SceneObject& ball, BallScript& script) {
    // The swaying rig turns about the ball's line of travel, so that at any
    // roll the ball keeps its place in the middle of the screen; the camera
    // sits above and behind it on the rig.
    SceneObject& movement = SceneObject::Create("CameraContainerMovement", &ball);
    movement.GetTransform().localPosition = {0.0f, TrackLook::ballCentreHeight, 0.0f};
    // Two nested containers give the script two transforms to drive, so one camera effect does not
    // overwrite the other.
    SceneObject& speedBoost = SceneObject::Create("CameraContainerSpeedBoost", &movement);
    SceneObject& cameraObject = SceneObject::Create("Camera", &speedBoost);
    // The parent is already raised to the ball's centre, so that height is taken off again: the
    // camera ends up exactly cameraHeight, 6 units, above the ball's root.
    cameraObject.GetTransform().localPosition = {0.0f, R::cameraHeight - TrackLook::ballCentreHeight,
                                                 -R::cameraDistance};
    cameraObject.GetTransform().SetLocalEulerAngles({R::cameraPitchDegrees, 0.0f, 0.0f});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = R::cameraFieldOfView;
    // Leaves out the two UI layers. The ball models of the menus are on UI3DObjects and have a
    // camera of their own, so here they would be drawn a second time.
    camera.cullingMask = ~(engine::Camera::LayerBit(LayerOf("UI")) | engine::Camera::LayerBit(LayerOf("UI3DObjects")));
    camera.fog.enabled = true;
    camera.fog.start = R::fogStart;
    camera.fog.end = R::fogEnd;
    // Takes the first floor colour, so the palette must not be empty.
    camera.backgroundColor = MainSceneData::FloorPalette().front();
    script.cameraShake = &cameraObject.AddComponent<CameraShake>();
    SceneObject& speedLines = SceneObject::Create("SpeedParticles", &cameraObject);
    speedLines.GetTransform().localPosition = {0.0f, -1.0f, 6.0f};
    script.speedParticleSystem = &AddSpeedLines(speedLines);
    speedLines.SetActive(false);
    script.speedParticleEffect = &speedLines;
    script.camera = &camera;
    script.cameraContainerMovement = &movement.GetTransform();
    script.cameraContainerSpeedBoost = &speedBoost.GetTransform();
}

void CreateFloor(SceneObject& ball, BallScript& script) {
    // Rows of quads along z so that the bend can curve it.
    const float length = R::floorBehind + R::floorAhead;
    static const engine::MeshPtr plane = engine::MeshBuilder::Plane(R::floorWidth, length, 4, 110);
    SceneObject& floor = SceneObject::Create("Floor", &ball);
    floor.layer = LayerOf("Environment");
    // The floor is 60 + 160 = 220 long and centred on its object, so it is moved (160 - 60) / 2 =
    // 50 ahead: it then reaches from -60 to 160. Lying 0.01 low keeps it under the shadow at 0.01
    // and the trail at 0.02, which would flicker if they shared its height.
    floor.GetTransform().localPosition = {0.0f, -0.01f, (R::floorAhead - R::floorBehind) * 0.5f};
    script.materialFloor = MainSceneData::Material("Floor");
    floor.AddComponent<engine::MeshRenderer>(plane, script.materialFloor);
}

}  // namespace

BallRig CreateBallRig(engine::Scene& scene) {
    SceneObject& ball = scene.CreateObject("Ball");
    ball.layer = LayerOf("Player");
    ball.AddComponent<engine::RigidBody>();
    // The root stays at track level and the centre is raised instead, as it is for the rolling
    // holder below.
    ball.AddComponent<engine::SphereCollider>(Vector3(0.0f, TrackLook::ballCentreHeight, 0.0f),
                                              TrackLook::ballColliderRadius);
    // The script reads its references when it wakes, which is when the
    // scene activates: everything is in place by then.
    BallScript& script = ball.AddComponent<BallScript>();
    // Finds the sphere added above, so the collider has to be added before this line.
    script.sphereCollider = ball.GetComponent<engine::Collider>();

    SceneObject& group = SceneObject::Create("BallGroup", &ball);
    SceneObject& rolling = SceneObject::Create("BallRolling", &group);
    // The pivot is the ball's centre, so turning this holder rolls the skin in place. The
    // particles are its sibling, not its child, and do not spin with it.
    rolling.GetTransform().localPosition = {0.0f, TrackLook::ballCentreHeight, 0.0f};
    SceneObject& trailParticles = SceneObject::Create("TrailParticles", &group);
    trailParticles.GetTransform().localPosition = {0.0f, TrackLook::ballCentreHeight, 0.0f};
    script.ballTrailParticleSystem = &AddTrailParticles(trailParticles);
    script.ballGroup = &group;
    script.ballRolling = &rolling.GetTransform();
    script.ballTrailParticles = &trailParticles;

    SceneObject& shadow = SceneObject::Create("Shadow", &ball);
    shadow.GetTransform().localPosition = {0.0f, 0.01f, 0.0f};
    shadow.GetTransform().localScale = BallScript::shadowInitSize;
    shadow.AddComponent<engine::MeshRenderer>(UnitMesh(PartShape::Cylinder), MainSceneData::Material("Shadow"));
    script.ballShadow = &shadow;

    SceneObject& trail = SceneObject::Create("Trail", &ball);
    trail.GetTransform().localPosition = {0.0f, 0.02f, 0.0f};
    engine::TrailRenderer& trailRenderer = trail.AddComponent<engine::TrailRenderer>();
    trailRenderer.time = 0.35f;
    // 80 percent of the ball's diameter: a radius of 0.5 would give 0.8.
    trailRenderer.startWidth = 2.0f * TrackLook::ballRadius * 0.8f;
    trailRenderer.alignment = engine::TrailRenderer::Alignment::Flat;
    script.goTrailRenderer = &trailRenderer;

    SceneObject& bendOrigin = SceneObject::Create("WorldBend", &ball);
    // The bend starts under the camera, not under the ball. By the curvature of 0.0025, a point 40
    // units ahead of this origin drops 0.0025 * 1600 = 4 units, while the ball, 8.5 ahead, drops
    // less than 0.2.
    bendOrigin.GetTransform().localPosition = {0.0f, 0.0f, -R::cameraDistance};
    engine::BendController& bend =
        bendOrigin.AddComponent<engine::BendController>(&bendOrigin.GetTransform(), R::bendCurvature);
    script.worldBend = &bendOrigin.GetTransform();

    CreateCamera(ball, script);
    CreateFloor(ball, script);
    script.offScreenCollider = &CreateRecycler(scene).GetTransform();
    script.floorColors.SetPalette(MainSceneData::FloorPalette());
    script.floorColors.colorChangeDuration = MainSceneData::colorChangeDurationSeconds;
    return {&ball, &script, &bend};
}
