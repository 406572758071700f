/*
 * Runs a particle effect: Awake seeds the generator and may call Play, and from then on Update
 * advances everything by the frame's scaled time. Step first emits what is due from bursts and
 * rate, then moves, fades and removes particles. Once emission has stopped and the last particle
 * is gone, Update carries out the stop action a single time, until Play arms it again.
 */
#include "engine/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

static Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float ParticleEffect::Draw(float lo, float hi) {
    const float u = static_cast<float>(m_Rng()) / static_cast<float>(std::mt19937::max());
    return lo + (hi - lo) * u;
}

void ParticleEffect::Awake() {
    if (!m_Seeded) {
        const uint64_t id = GetInstanceID();
        // Seeded once, so a second Awake goes on with the sequence instead of repeating it. The
        // id's upper half is mixed in because the cast keeps just the low 32 bits.
        m_Rng.seed(randomSeed != 0 ? randomSeed : static_cast<uint32_t>(id * 2654435761ULL ^ (id >> 32)));
        m_Seeded = true;
    }
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    m_Playing = true;
    m_Finished = false;
    m_Time = 0.0f;
    m_RateCarry = 0.0f;
    m_NextBurst = 0;
    // m_NextBurst walks the list forwards and stops at the first burst not yet due, so the list
    // must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // A burst at the start is in the air on the frame the effect appears.
    while (m_NextBurst < bursts.size() && bursts[m_NextBurst].time <= 0.0f) Emit(bursts[m_NextBurst++].count);
}

void ParticleEffect::Stop() {
    m_Playing = false;
}

void ParticleEffect::Clear() {
    m_Particles.clear();
}

void ParticleEffect::Emit(int count) {
    const Transform& tf = transform();
    const Vector3 origin = tf.position();
    const Quaternion toWorld = math::LookRotation(tf.up(), tf.forward());  // maps +Z onto the up axis
    // Drawing z evenly between this cosine and 1 spreads directions evenly over the cap: 60
    // degrees gives z from 0.5 to 1, 180 gives -1 to 1.
    const float cosSpread = std::cos(math::Clamp(spreadAngle, 0.0f, 180.0f) * math::Deg2Rad);
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < maxParticles; ++i) {
        // Uniform over the cap of directions within the spread of the up axis.
        const float z = Draw(cosSpread, 1.0f);
        const float phi = Draw(0.0f, 2.0f * glm::pi<float>());
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vector3 dir = toWorld * Vector3(ring * std::cos(phi), ring * std::sin(phi), z);
        // Uniform inside the emitter sphere.
        const float r = shapeRadius * std::cbrt(Draw(0.0f, 1.0f));
        const float pz = Draw(-1.0f, 1.0f), pphi = Draw(0.0f, 2.0f * glm::pi<float>());
        const float pring = std::sqrt(std::max(0.0f, 1.0f - pz * pz));
        const Vector3 offset = r * Vector3(pring * std::cos(pphi), pring * std::sin(pphi), pz);

        Particle p;
        p.position = origin + offset;
        p.velocity = dir * Draw(startSpeedMin, startSpeedMax);
        // The floor keeps age / life in Step from dividing by zero.
        p.life = std::max(0.01f, Draw(startLifetimeMin, startLifetimeMax));
        p.startSize = p.size = Draw(startSizeMin, startSizeMax);
        p.startColor = p.color = startColor;
        m_Particles.push_back(p);
    }
}

void ParticleEffect::Step(float dt) {
    if (dt <= 0.0f) return;
    if (m_Playing) {
        m_Time += dt;
        while (m_NextBurst < bursts.size() && bursts[m_NextBurst].time <= m_Time) Emit(bursts[m_NextBurst++].count);
        if (rateOverTime > 0.0f) {
            // The fraction is carried over: 10 a second at 0.016 s adds 0.16 a step, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            m_RateCarry += rateOverTime * dt;
            const int n = static_cast<int>(m_RateCarry);
            m_RateCarry -= static_cast<float>(n);
            Emit(n);
        }
        if (m_Time >= duration) {
            if (loop && duration > 0.0f) {
                // The overshoot is kept: with a duration of 1, a time of 1.05 becomes 0.05, and
                // bursts due by then go off in this same step.
                m_Time -= duration;
                m_NextBurst = 0;
                while (m_NextBurst < bursts.size() && bursts[m_NextBurst].time <= m_Time)
                    Emit(bursts[m_NextBurst++].count);
            } else {
                m_Playing = false;
            }
        }
    }
    // Held at zero or above, so strong drag stops a particle instead of reversing it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : m_Particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = math::Clamp01(p.age / p.life);
        p.color = Mix(p.startColor, endColor, t);
        p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * t);
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleEffect::Update() {
    Step(Time::deltaTime());
    if (isAlive() || m_Finished) return;
    m_Finished = true;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(&gameObject());
            break;
    }
}

}  // namespace engine
