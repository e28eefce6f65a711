/*
 * Spawns, moves and retires particles on the CPU and turns the living ones into instances for
 * drawing. Play starts a cycle with a burst; each Update then goes through Simulate, which ages
 * and moves what exists, removes what has expired and only then emits more at the steady rate.
 * Both ways of emitting end in EmitOne, which enforces the cap. The quality preset's fraction
 * scales bursts, rate and cap alike. BuildInstances only reads the result.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderScene.h"

namespace engine {

namespace {

// Each system draws from its own sequence, so that effects never shift the
// game's random numbers (a seeded run plays the same with or without them).
std::atomic<uint32_t> nextSeed{12345};

}  // namespace

ParticleSystem::ParticleSystem(const Settings& settings, MaterialPtr material)
    : settings(settings), material(std::move(material)) {}

ParticleSystem::~ParticleSystem() { RenderScene::Remove(*this); }

void ParticleSystem::OnEnable() {
    random.Seed(nextSeed++);
    // A negative maximum turned into size_t would ask for an enormous block, hence the floor at 0.
    particles.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    RenderScene::Add(*this);
    if (settings.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    RenderScene::Remove(*this);
    playing = false;
    particles.clear();
}

void ParticleSystem::Play() {
    // Calling it again while playing neither restarts the cycle nor repeats the burst.
    if (playing) return;
    playing = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    if (emissionEnabled) Emit(settings.burst);
}

// Ends emission only: Simulate still carries living particles to the end of their lifetime,
// whereas Clear removes them at once.
void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { particles.clear(); }

// The quality preset's share of a count; what is asked for at all gets at least one.
int ParticleSystem::ShareOf(int count) {
    if (count <= 0) return 0;
    // At a fraction of 0.25, 10 becomes 3 (2.5 rounded up) and 1 stays 1 instead of vanishing.
    return std::max(1, static_cast<int>(std::lround(count * QualitySettings::Current().particleFraction)));
}

void ParticleSystem::Emit(int count) {
    for (int i = 0, n = ShareOf(count); i < n; ++i) EmitOne();
}

float ParticleSystem::Pick(const Vector2& range) {
    return range.x + (range.y - range.x) * random.Value();
}

// A direction of travel for the shape, and the offset from the shape's
// centre where the particle starts.
Vector3 ParticleSystem::PickDirection(Vector3& offset) {
    const auto unit = [this] { return random.Range(-1.0f, 1.0f); };
    switch (settings.shape) {
        case Shape::Point: {
            offset = Vector3(0.0f);
            Vector3 d(unit(), unit(), unit());
            return glm::length(d) > 1e-4f ? glm::normalize(d) : Vector3(0, 1, 0);
        }
        case Shape::Sphere: {
            Vector3 d;
            // Draws from a cube until the point falls inside the ball, which fills the ball
            // evenly. The lower limit keeps normalize from dividing by almost zero.
            do d = Vector3(unit(), unit(), unit());
            while (glm::dot(d, d) > 1.0f || glm::dot(d, d) < 1e-6f);
            offset = d * settings.radius;
            return glm::normalize(d);
        }
        case Shape::Cone: {
            // The square root spreads particles evenly over the round area instead of crowding the
            // middle: a draw of 0.25 gives half the radius, which encloses a quarter of the disc.
            // Offset and direction share one angle, so paths fan out from the axis.
            const float angle = glm::radians(settings.coneAngle) * std::sqrt(Pick({0.0f, 1.0f}));
            const float around = Pick({0.0f, 2.0f * std::numbers::pi_v<float>});
            const Vector2 ring(std::cos(around), std::sin(around));
            offset = Vector3(ring * (settings.radius * std::sqrt(Pick({0.0f, 1.0f}))), 0.0f);
            return Vector3(ring * std::sin(angle), std::cos(angle));
        }
        case Shape::Box:
            offset = Vector3(unit(), unit(), unit()) * (settings.boxSize * 0.5f);
            return Vector3(0, 0, 1);
    }
    return Vector3(0, 0, 1);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles.size()) >= ShareOf(settings.maxParticles)) return;
    Vector3 offset;
    const Vector3 direction = PickDirection(offset);
    Particle p;
    p.position = offset;
    p.velocity = direction * Pick(settings.speed);
    // World particles take the transform once, at birth, and do not follow the object afterwards.
    // The 0 in w keeps the object's position out of the velocity.
    if (settings.space == Space::World) {
        const Matrix4 world = GetTransform().WorldMatrix();
        p.position = Vector3(world * Vector4(offset, 1.0f));
        p.velocity = Vector3(world * Vector4(p.velocity, 0.0f));
    }
    p.color = settings.startColor;
    p.size = Pick(settings.size);
    p.age = 0.0f;
    // BuildInstances divides by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, Pick(settings.lifetime));
    particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Without the floor, a long step would reverse the motion: drag 5 over 0.25 s gives -0.25.
    const float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity = p.velocity * keep + settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    // Done before emitting, so that expired particles free their places under the cap.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing) return;
    cycleTime += dt;
    if (cycleTime >= settings.duration) {
        if (!settings.looping) {
            playing = false;
            return;
        }
        // Carries the overshoot into the next cycle: at a duration of 2, a time of 2.1 becomes
        // 0.1. A step spanning several cycles still gives one burst.
        cycleTime = std::fmod(cycleTime, std::max(settings.duration, 1e-3f));
        if (emissionEnabled) Emit(settings.burst);
    }
    if (!emissionEnabled) {
        emitDebt = 0.0f;
        return;
    }
    // Whole particles are emitted and the fraction waits: a debt of 1.5 emits one and keeps 0.5.
    // The quality share is already in here, so the loop calls EmitOne; Emit would apply it twice.
    emitDebt += settings.emissionRate * QualitySettings::Current().particleFraction * dt;
    const int due = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(due);
    for (int i = 0; i < due; ++i) EmitOne();
}

// Appends to out without clearing it, and returns how many were added.
size_t ParticleSystem::BuildInstances(std::vector<ParticleInstance>& out) const {
    if (!visible || particles.empty()) return 0;
    const bool local = settings.space == Space::Local;
    const Matrix4 world = local ? GetTransform().WorldMatrix() : Matrix4(1.0f);
    const Vector3 scale = local ? GetTransform().LossyScale() : Vector3(1.0f);
    // A particle has a single size, so an uneven scale counts by its largest axis: (1, -3, 2)
    // gives 3.
    const float sizeScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    for (const Particle& p : particles) {
        const float t = p.age / p.lifetime;
        const Vector3 center = local ? Vector3(world * Vector4(p.position, 1.0f)) : p.position;
        const Vector3 velocity = local ? Vector3(world * Vector4(p.velocity, 0.0f)) : p.velocity;
        // Goes from full size at birth towards endSizeFactor: size 2 with a factor of 0.5 is 1.5
        // at half its life.
        const float size = p.size * (1.0f + (settings.endSizeFactor - 1.0f) * t) * sizeScale;
        const Color color = p.color * LerpColor(Color(1.0f), settings.endColorFactor, t);
        out.push_back(ParticleInstance{center, ToColor32(color), Vector4(velocity, size), settings.stretch});
    }
    return particles.size();
}

}  // namespace engine
