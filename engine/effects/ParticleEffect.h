#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// What happens to the effect's object once every particle is gone after `duration`.
enum class ParticleStopAction { None, Disable, Destroy };

// A simple particle: world space, with its own life.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color;
    float size = 0.1f;
    float age = 0.0f;
    float life = 1.0f;
    // What it was born with; colour and size move from these to the effect's end values.
    Color startColor;
    float startSize = 0.1f;
};

// A burst of particles on an effect template: emitted when the object wakes (or on Play), moved with
// scaled time, and the object removed once the effect is over. The renderer draws Particles().
class ParticleEffect : public Component {
public:
    struct Burst {
        float time = 0.0f;
        int count = 10;
    };

    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    ParticleStopAction stopAction = ParticleStopAction::Destroy;

    std::vector<Burst> bursts{Burst{}};
    float rateOverTime = 0.0f;  // particles per second on top of the bursts
    int maxParticles = 200;

    // Each particle draws its values between min and max.
    float startLifetimeMin = 0.5f, startLifetimeMax = 1.0f;
    float startSpeedMin = 1.0f, startSpeedMax = 3.0f;
    float startSizeMin = 0.1f, startSizeMax = 0.2f;
    Color startColor{1, 1, 1, 1};
    // Colour and size reached at the end of a particle's life.
    Color endColor{1, 1, 1, 0};
    float endSizeScale = 0.5f;
    // Particles start within this radius of the object and fly outwards within `spreadAngle` degrees
    // of its up axis (180 = every direction).
    float shapeRadius = 0.2f;
    float spreadAngle = 180.0f;
    Vector3 gravity{0.0f, -4.0f, 0.0f};
    float drag = 0.0f;  // share of speed lost per second
    // 0: seeded from the object's instance id, so runs repeat without touching the game's generator.
    uint32_t randomSeed = 0;

    void Play();
    // Emits no more; what is in the air lives out its life.
    void Stop();
    void Clear();
    bool isPlaying() const { return m_Playing; }
    // Playing, or particles still alive.
    bool isAlive() const { return m_Playing || !m_Particles.empty(); }
    float time() const { return m_Time; }
    const std::vector<Particle>& Particles() const { return m_Particles; }

    void Awake() override;
    void Update() override;

private:
    void Emit(int count);
    void Step(float dt);
    float Draw(float lo, float hi);

    std::vector<Particle> m_Particles;
    std::mt19937 m_Rng;
    float m_Time = 0.0f;
    float m_RateCarry = 0.0f;
    size_t m_NextBurst = 0;
    bool m_Playing = false;
    bool m_Seeded = false;
    bool m_Finished = true;  // nothing played yet, so nothing to end
};

}  // namespace engine
