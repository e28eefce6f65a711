#pragma once
// Camera-facing particles: emitted from a shape at a rate and in bursts,
// moving at a start speed under gravity, shrinking or growing and fading
// over their life. Enough for the ball's trail particles, speed lines
// (stretched along their velocity), the crash explosion, the laser's glow
// and sparks.
//
// Play starts emitting (with the burst), Stop stops emitting and lets the
// living particles die out, Clear removes them at once. The emission switch
// and the visibility switch are separate from both, as the game's effects
// use them: a laser keeps its systems playing and switches emission and
// visibility. With Space::Local particles follow the object, its scale
// included (the laser tweens the scale of its glow).
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"

namespace engine {

struct ParticleInstance;

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Cone, Box };
    enum class Space { Local, World };

    struct Settings {
        int maxParticles = 64;
        float duration = 1.0f;  // seconds of one emission cycle
        bool looping = true;
        bool playOnEnable = true;
        float emissionRate = 10.0f;  // particles per second while emitting
        int burst = 0;               // particles at the start of each cycle
        Vector2 lifetime{1.0f, 1.0f};  // seconds, picked between x and y
        Vector2 speed{1.0f, 1.0f};
        Vector2 size{0.2f, 0.2f};
        float endSizeFactor = 1.0f;  // size at the end of life, as a factor
        Color startColor{1.0f};
        Color endColorFactor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplies startColor at the end
        Vector3 gravity{0.0f};
        float drag = 0.0f;  // fraction of the speed lost per second
        Shape shape = Shape::Sphere;
        float radius = 0.5f;          // sphere and cone
        float coneAngle = 25.0f;      // degrees from the cone's axis (+z)
        Vector3 boxSize{1.0f};
        Space space = Space::Local;
        float stretch = 0.0f;  // speed lines: extra length per unit of speed
    };

    ParticleSystem() = default;
    explicit ParticleSystem(const Settings& settings, MaterialPtr material = {});
    ~ParticleSystem() override;

    Settings settings;
    MaterialPtr material;

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return playing; }
    // Living particles or still emitting.
    bool IsAlive() const { return playing || !particles.empty(); }
    size_t ParticleCount() const { return particles.size(); }
    // Emits count particles now (the quality preset's share of them),
    // whatever the emission switch.
    void Emit(int count);

    void SetEmissionEnabled(bool value) { emissionEnabled = value; }
    bool EmissionEnabled() const { return emissionEnabled; }
    void SetStartColor(const Color& color) { settings.startColor = color; }
    const Color& StartColor() const { return settings.startColor; }
    void SetVisible(bool value) { visible = value; }
    bool Visible() const { return visible; }

    // Appends one instance per particle, in world space; returns how many.
    // The GPU makes each one a quad facing the camera.
    size_t BuildInstances(std::vector<ParticleInstance>& out) const;

    int renderSceneIndex = -1;  // kept by RenderScene

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color color;
        float size;
        float age, lifetime;
    };

    void Simulate(float dt);
    void EmitOne();
    static int ShareOf(int count);
    Vector3 PickDirection(Vector3& offset);
    float Pick(const Vector2& range);

    std::vector<Particle> particles;
    Random random;
    bool playing = false;
    bool emissionEnabled = true;
    bool visible = true;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;  // fraction of a particle owed to the rate
};

// What the GPU gets of each particle, shared with shaders/Particle.vert.
struct ParticleInstance {
    Vector3 center;
    Color32 color;
    Vector4 motion;  // xyz velocity, w size
    float stretch;
};

}  // namespace engine
