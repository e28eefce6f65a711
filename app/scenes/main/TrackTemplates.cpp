#include "app/scenes/main/TrackTemplates.h"

#include <functional>
#include <string>

#include "app/scenes/main/MainSceneData.h"
#include "app/scenes/main/PieceBuilder.h"
#include "app/scenes/main/TrackPieces.h"
#include "device/AudioManager.h"
#include "device/SoundBank.h"
#include "gameplay/effects/BallTheme.h"
#include "gameplay/effects/ParticleFX.h"
#include "gameplay/effects/SoundFXScript.h"
#include "gameplay/pieces/Coin.h"
#include "gameplay/pieces/JumpScript.h"
#include "gameplay/pieces/SpeedScript.h"
#include "gameplay/pieces/FirstWallScript.h"
#include "gameplay/pieces/Laser.h"
#include "gameplay/pieces/WallScript.h"
#include "gameplay/pieces/WallShapeScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::SceneObject;

// A glow that the laser switches on and off and scales; it keeps playing.
engine::ParticleSystem& AddGlow(SceneObject& parent, const char* name, const engine::Vector3& at, bool sparks) {
    engine::ParticleSystem::Settings s;
    s.maxParticles = sparks ? 24 : 16;
    s.emissionRate = sparks ? 30.0f : 18.0f;
    s.lifetime = sparks ? engine::Vector2(0.2f, 0.4f) : engine::Vector2(0.3f, 0.5f);
    s.speed = sparks ? engine::Vector2(1.5f, 3.0f) : engine::Vector2(0.1f, 0.3f);
    s.size = sparks ? engine::Vector2(0.05f, 0.09f) : engine::Vector2(0.35f, 0.5f);
    s.endSizeFactor = sparks ? 0.3f : 0.6f;
    s.gravity = sparks ? engine::Vector3(0.0f, -4.0f, 0.0f) : engine::Vector3(0.0f);
    s.radius = sparks ? 0.05f : 0.15f;
    s.space = engine::ParticleSystem::Space::Local;
    SceneObject& object = SceneObject::Create(name, &parent);
    object.GetTransform().localPosition = at;
    return object.AddComponent<engine::ParticleSystem>(s, MainSceneData::Material("LaserGlow"));
}

// The dark sheath the beam's red core lies in: taller than the core and just
// behind it, so the core shows against it from the camera on any floor. It
// is a child of the beam, shown and hidden with it; the beam's collider is
// the core alone.
void AddBeamBase(SceneObject& beam) {
    const engine::Vector3 beamSize = beam.GetTransform().localScale;
    const engine::Vector3 baseSize{beamSize.x, TrackLook::laserBeamBaseHeight, TrackLook::laserBeamBaseDepth};
    SceneObject& base = SceneObject::Create("BeamBase", &beam);
    // The beam is scaled to its drawn size; the base is given in that space.
    base.GetTransform().localScale = baseSize / beamSize;
    base.GetTransform().localPosition = {0.0f, 0.0f, TrackLook::laserBeamBaseBehind / beamSize.z};
    base.AddComponent<engine::MeshRenderer>(UnitMesh(PartShape::Box), MainSceneData::Material("LaserBeamBase"));
}

void FinishLaser(SceneObject& laserRoot, float startDelay) {
    Laser& laser = laserRoot.AddComponent<Laser>();
    laser.startDelay = startDelay;
    laser.beam = laserRoot.Find("Beam");
    if (laser.beam) {
        laser.beamRenderer = laser.beam->GetComponent<engine::MeshRenderer>();
        AddBeamBase(*laser.beam);
    }
    SceneObject* target = laserRoot.Find("ParticleTarget");
    SceneObject* emitter = laserRoot.Find("Emitter");
    if (target) laser.particleTarget = &target->GetTransform();
    const engine::Vector3 emitterAt =
        emitter ? engine::Vector3(emitter->GetTransform().localPosition.x, TrackLook::laserBeamHeight, 0.0f)
                : engine::Vector3(0.0f);
    laser.bottomParticles = &AddGlow(laserRoot, "BottomParticles", emitterAt, false);
    laser.bottomParticlesTransform = &laser.bottomParticles->GetTransform();
    laser.topParticles = &AddGlow(laserRoot, "TopParticles", emitterAt, false);
    laser.topParticlesTransform = &laser.topParticles->GetTransform();
    laser.topSparks = &AddGlow(laserRoot, "TopSparks", emitterAt, true);
    laser.topSparksTransform = &laser.topSparks->GetTransform();
}

void FinishShapeWall(const PieceDesign& design, SceneObject& root) {
    WallShapeScript& script = root.AddComponent<WallShapeScript>();
    script.group = root.Find("Group");
    script.sceneTag = std::string(design.name);
    // Blocks and posts stand still; the lasers scale and move their glows.
    if (script.group)
        for (engine::Transform* part : script.group->GetTransform().Children()) part->Object().isStatic = true;
    for (const LaserPlacement& placement : LasersOf(design))
        if (SceneObject* laserRoot = script.group ? script.group->Find(placement.name) : nullptr) {
            laserRoot->isStatic = false;
            FinishLaser(*laserRoot, placement.startDelay);
        }
}

// Rows, spikes, pads and the goal stand where the track builder puts them
// until they go back to the pool (see SceneObject::isStatic).
SceneObjectTemplate StaticTemplate(const PieceDesign& piece, std::function<void(SceneObject&)> finish = {}) {
    return PieceTemplate(piece, [finish = std::move(finish)](SceneObject& root) {
        root.isStatic = true;
        if (finish) finish(root);
    });
}

// The coin's component sits on the part that carries its contact sphere;
// what spins and hides is the disc under it.
void FinishCoin(SceneObject& root) {
    SceneObject* spin = root.Find("Coin");
    if (!spin) return;
    Coin& coin = spin->AddComponent<Coin>();
    coin.coin = spin->Find("Disc");
    coin.sphereCollider = spin->GetComponent<engine::Collider>();
    if (AudioManager::HasInstance()) coin.audioSource = AudioManager::Instance().GetSoundClip(SOUND::COIN_PICKUP);
}

// A pad's own sound source, with the clip the sound bank made for it.
std::unique_ptr<engine::AudioSource> PadSound(std::string_view sourceName) {
    auto source = std::make_unique<engine::AudioSource>();
    if (const SoundBank::Entry* entry = SoundBank::Get().Find(sourceName)) {
        source->SetClip(entry->clip);
        source->SetVolume(entry->volume);
    }
    return source;
}

void FinishJump(SceneObject& root) {
    SceneObject* pad = root.Find("Pad");
    if (!pad) return;
    JumpScript& jump = pad->AddComponent<JumpScript>();
    jump.jumpWall = root.Find("JumpWall");
    jump.jumpWallCollider = jump.jumpWall ? jump.jumpWall->GetComponent<engine::Collider>() : nullptr;
    jump.audioSource = PadSound(MainSceneData::jumpPadSound);
}

void FinishSpeedBurst(SceneObject& root) {
    if (SceneObject* pad = root.Find("Pad"))
        pad->AddComponent<SpeedScript>().audioSource = PadSound(MainSceneData::speedPadSound);
}

// A burst of shards tinted by the crashed ball when it plays, out of a
// short flash that swells as it fades.
void BuildExplosion(SceneObject& root) {
    engine::ParticleSystem::Settings shards;
    shards.maxParticles = 48;
    shards.duration = 1.0f;
    shards.looping = false;
    shards.playOnEnable = false;
    shards.emissionRate = 0.0f;
    shards.burst = 40;
    shards.lifetime = {0.45f, 0.9f};
    shards.speed = {3.0f, 7.0f};
    shards.size = {0.45f, 0.7f};
    shards.endSizeFactor = 0.4f;
    shards.gravity = {0.0f, 0.0f, -6.0f};  // down, in the upright burst's space
    shards.drag = 1.5f;
    // Up and out in a wide cone (the burst object turns its axis upright),
    // so that few of them are lost under the floor.
    shards.shape = engine::ParticleSystem::Shape::Cone;
    shards.coneAngle = 75.0f;
    shards.radius = 0.3f;
    // The pool wakes the effect, and with it the burst, before the crash
    // moves it to the ball: particles kept in the effect's own space go
    // with it; in world space they would burst where it lay in the pool.
    shards.space = engine::ParticleSystem::Space::Local;
    // They fade only at the very end of their life, not all along it.
    shards.endColorFactor = {1.0f, 1.0f, 1.0f, 0.6f};
    SceneObject& burst = SceneObject::Create("Explosion", &root);
    burst.GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    burst.AddComponent<engine::ParticleSystem>(shards, MainSceneData::Material("Explosion"));
    engine::ParticleSystem::Settings flash = shards;
    flash.maxParticles = 2;
    flash.burst = 1;
    flash.lifetime = {0.18f, 0.18f};
    flash.speed = {0.0f, 0.0f};
    flash.size = {1.4f, 1.4f};
    flash.endSizeFactor = 2.2f;
    flash.gravity = engine::Vector3(0.0f);
    flash.radius = 0.0f;
    flash.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    flash.endColorFactor = {1.0f, 1.0f, 1.0f, 0.0f};
    ParticleFX& effect = root.AddComponent<ParticleFX>();
    // Raised so that the floor does not cut the disc in half.
    SceneObject& flashObject = SceneObject::Create("Flash", &root);
    flashObject.GetTransform().localPosition = {0.0f, 0.5f, 0.0f};
    effect.particleSystem =
        &flashObject.AddComponent<engine::ParticleSystem>(flash, MainSceneData::Material("ExplosionFlash"));
    effect.explosionParticleSystem = burst.GetComponent<engine::ParticleSystem>();
    effect.objectType = INGAME_OBJECT::FX_EXPLOSION;
}

// The speed burst's whoosh, when the sound bank has one.
void BuildSpeedBoostSound(SceneObject& root) {
    SoundFXScript& sound = root.AddComponent<SoundFXScript>();
    sound.ingameObject = INGAME_OBJECT::SOUND_SPEED_BOOST;
    sound.audioSource = std::make_unique<engine::AudioSource>();
    if (const SoundBank::Entry* entry = SoundBank::Get().Find("soundfxSpeedBoost")) {
        sound.audioSource->SetClip(entry->clip);
        sound.audioSource->SetVolume(entry->volume);
    }
}

IngameObject Entry(INGAME_OBJECT kind, int poolSize, SceneObjectTemplate objectTemplate) {
    IngameObject entry;
    entry.type = kind;
    entry.poolSize = poolSize;
    entry.poolTemplate = std::move(objectTemplate);
    return entry;
}

SceneObjectTemplate TemplateOf(INGAME_OBJECT kind) {
    switch (kind) {
        case INGAME_OBJECT::WALL:
            return StaticTemplate(RowPiece(), [](SceneObject& root) {
                WallScript& row = root.AddComponent<WallScript>();
                row.fronts[0] = root.Find("LeftFront");
                row.fronts[1] = root.Find("RightFront");
            });
        case INGAME_OBJECT::WALL_ROOM_1:
        case INGAME_OBJECT::WALL_ROOM_2:
        case INGAME_OBJECT::WALL_ROOM_3:
        case INGAME_OBJECT::WALL_ROOM_4:
        case INGAME_OBJECT::WALL_ROOM_5:
        case INGAME_OBJECT::WALL_ROOM_6: {
            const int number = kind == INGAME_OBJECT::WALL_ROOM_6 ? 6 : static_cast<int>(kind) - 1;
            const PieceDesign& design = ShapeWallPiece(number);
            return PieceTemplate(design, [&design](SceneObject& root) { FinishShapeWall(design, root); });
        }
        case INGAME_OBJECT::COIN: return PieceTemplate(CoinPiece(), FinishCoin);
        case INGAME_OBJECT::JUMP: return StaticTemplate(JumpPiece(), FinishJump);
        case INGAME_OBJECT::SPEED_BURST: return StaticTemplate(SpeedBurstPiece(), FinishSpeedBurst);
        case INGAME_OBJECT::SPIKES: return StaticTemplate(SpikesPiece());
        case INGAME_OBJECT::GOAL: return StaticTemplate(GoalPiece());
        case INGAME_OBJECT::FX_EXPLOSION: return {"Explosion", BuildExplosion};
        case INGAME_OBJECT::SOUND_SPEED_BOOST: return {"SoundSpeedBoost", BuildSpeedBoostSound};
        case INGAME_OBJECT::BOMB: break;
    }
    return {};
}

// A ball skin: a sphere in the ball's colour with a band around it, small
// enough that the run controller's fivefold scale makes it the drawn ball.
SceneObjectTemplate BallSkinTemplate(const MainSceneData::BallLook& look, engine::MaterialPtr body) {
    const std::string name = "Ball" + std::string(look.name);
    auto band = engine::Material::Create(name + "Band", engine::Material::Shading::Lit, look.band.ToColor());
    return {name, [body, band](SceneObject& root) {
                // The ball is drawn by its pixels, round at any size for a
                // box's triangles; its band is sunk half into it, so only the
                // outer 200 degrees of the band's tube are made.
                static const engine::MeshPtr sphere = engine::MeshBuilder::TracedSphere(0.1f);
                static const engine::MeshPtr ring = engine::MeshBuilder::Torus(0.1f, 0.018f, 32, 6, 200.0f);
                root.AddComponent<engine::MeshRenderer>(sphere, body);
                SceneObject& bandObject = SceneObject::Create("Band", &root);
                bandObject.AddComponent<engine::MeshRenderer>(ring, band);
                root.AddComponent<BallTheme>();
            }};
}

}  // namespace

IngameObjectList MakeIngameObjects() {
    IngameObjectList list;
    for (const MainSceneData::PoolSize& size : MainSceneData::IngamePoolSizes())
        list.push_back(Entry(size.kind, size.poolSize, TemplateOf(size.kind)));
    return list;
}

InventoryCategoryList MakeInventoryCategories() {
    InventoryCategory balls;
    balls.id = INVENTORY_CATEGORY_IDS::BALLS;
    balls.name = std::string(MainSceneData::ballCategoryName);
    const auto& collection = MainSceneData::BallCollection();
    for (size_t i = 0; i < collection.size(); ++i) {
        const MainSceneData::BallLook& look = collection[i];
        InventoryObject item;
        item.type = look.label;
        item.id = static_cast<int>(i);
        item.poolSize = MainSceneData::ballSkinPoolSize;
        item.defaultOrientation = MainSceneData::ballDefaultOrientation;
        item.activeMaterial = engine::Material::Create("Ball" + std::string(look.name),
                                                       engine::Material::Shading::Lit, look.body.ToColor());
        item.colorExplosion = look.explosion.ToColor();
        item.trailMaterial = engine::Material::Create("Trail" + std::string(look.name),
                                                      engine::Material::Shading::Unlit, look.trail.ToColor(),
                                                      engine::Material::Blend::Alpha);
        item.trailParticleMaterial = engine::Material::Create("TrailParticles" + std::string(look.name),
                                                              engine::Material::Shading::Unlit, look.trail.ToColor(),
                                                              engine::Material::Blend::Additive);
        item.purchaseId = look.purchase;
        item.poolTemplate = BallSkinTemplate(look, item.activeMaterial);
        balls.objects.push_back(std::move(item));
    }
    InventoryCategoryList categories;
    categories.push_back(std::move(balls));
    return categories;
}

engine::SceneObject& CreateFirstWall(engine::Scene& scene) {
    SceneObject& root = scene.CreateObject(std::string(FirstWallPiece().name));
    BuildPiece(FirstWallPiece(), root);
    if (SceneObject* left = root.Find("Left")) left->AddComponent<FirstWallScript>();
    return root;
}
