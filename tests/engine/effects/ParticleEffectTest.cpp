/*
 * Runs particle effects frame by frame and checks how many particles are alive, where they are and
 * what becomes of their object. Most tests build the effect from the SpawnParticle template, whose
 * burst times and lifetimes are chosen so that the state at a given second can be worked out by
 * hand. RunFor then moves the engine's clock to that second. The last test sets its effect up by
 * hand to try replaying, looping and stopping.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Emits count particles at once and 4 more at 0.25 s, each living 0.4 to 0.6 s. The first burst is
// gone by 0.6 s and the second by 0.85 s, later than the 0.5 s duration.
Template SpawnParticle(int count = 12, uint32_t seed = 0) {
    return Template("SpawnParticle", [=](GameObject& root) {
        auto* fx = root.AddComponent<ParticleEffect>();
        fx->duration = 0.5f;
        fx->bursts = {{0.0f, count}, {0.25f, 4}};
        fx->startLifetimeMin = 0.4f;
        fx->startLifetimeMax = 0.6f;
        fx->spreadAngle = 30.0f;
        fx->gravity = Vector3(0.0f);
        fx->randomSeed = seed;
    });
}

void RunFor(Engine& engine, float seconds) {
    // Adding a half rounds to the nearest frame, so a quotient that lands just under a whole
    // number, such as 17.999 for 0.3 s, still gives 18 frames.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
}

TEST(ParticleEffect, BurstsFlyOutAndTheObjectGoesOnceTheyAreDone) {
    Engine engine;
    const Template t = SpawnParticle();
    GameObject* go = Object::Instantiate(t, Pose{{0, 1, 0}, {}});
    // Turns false when the object is destroyed, while go and fx would dangle; fx is therefore read
    // only while this still holds.
    Ref<GameObject> ref(go);
    auto* fx = go->GetComponent<ParticleEffect>();
    ASSERT_EQ(fx->Particles().size(), 12u) << "the first burst shows on the frame the effect appears";
    for (const Particle& p : fx->Particles()) {
        EXPECT_LE(glm::length(p.position - Vector3(0, 1, 0)), fx->shapeRadius + 1e-4f);
        // Within the spread of the up axis.
        EXPECT_GE(glm::dot(glm::normalize(p.velocity), Vector3(0, 1, 0)), std::cos(30.0f * math::Deg2Rad) - 1e-4f);
    }
    // At 0.3 s both bursts are out and the shortest life, 0.4 s, has not ended: 12 + 4 = 16.
    RunFor(engine, 0.3f);
    EXPECT_EQ(fx->Particles().size(), 16u);
    for (const Particle& p : fx->Particles()) {
        EXPECT_GT(p.position.y, 1.0f);
        EXPECT_LT(p.color.a, 1.0f) << "fading towards the end colour";
    }
    EXPECT_TRUE(ref);
    // Now at 0.55 s: past the duration, but the second burst lives until 0.65 s at the earliest.
    RunFor(engine, 0.25f);
    ASSERT_TRUE(ref) << "the second burst is still in the air";
    EXPECT_FALSE(fx->isPlaying()) << "past its duration";
    EXPECT_FALSE(fx->Particles().empty());
    RunFor(engine, 0.5f);
    EXPECT_FALSE(ref) << "removed after the last particle died";
}

TEST(ParticleEffect, StandsStillWhileTheGameIsFrozen) {
    Engine engine;
    const Template t = SpawnParticle();
    GameObject* go = Object::Instantiate(t, Pose{});
    auto* fx = go->GetComponent<ParticleEffect>();
    // The first burst came out on instantiation, so there are 12 particles to hold still.
    engine.TimeData().timeScale = 0.0f;
    const Vector3 before = fx->Particles().front().position;
    RunFor(engine, 3.0f);
    ASSERT_EQ(fx->Particles().size(), 12u);
    EXPECT_EQ(fx->Particles().front().position, before);
    EXPECT_FLOAT_EQ(fx->time(), 0.0f);
}

TEST(ParticleEffect, RepeatsForTheSameSeedWithoutTouchingTheGamesGenerator) {
    auto positions = [](uint32_t seed) {
        Engine engine;
        Random::InitState(7);
        const Template t = SpawnParticle(8, seed);
        auto* fx = Object::Instantiate(t, Pose{})->GetComponent<ParticleEffect>();
        RunFor(engine, 0.1f);
        std::vector<Vector3> out;
        for (const Particle& p : fx->Particles()) out.push_back(p.position);
        // Drawn after the effect has run, so any number the effect took from the shared generator
        // would shift this one.
        const int next = Random::Range(0, 1000000);
        return std::make_pair(out, next);
    };
    const auto a = positions(42), b = positions(42), c = positions(43);
    EXPECT_EQ(a.first, b.first);
    EXPECT_NE(a.first, c.first);
    Engine engine;
    Random::InitState(7);
    // A fresh generator with the same seed gives the same first draw, so the effect took none.
    EXPECT_EQ(a.second, Random::Range(0, 1000000));
}

TEST(ParticleEffect, AnEffectThatNeverPlayedStaysAndStopActionsApply) {
    Engine engine;
    const Template idle("Idle", [](GameObject& root) { root.AddComponent<ParticleEffect>()->playOnAwake = false; });
    Ref<GameObject> waiting(Object::Instantiate(idle));
    RunFor(engine, 1.0f);
    ASSERT_TRUE(waiting);

    auto* fx = waiting->GetComponent<ParticleEffect>();
    fx->stopAction = ParticleStopAction::Disable;
    fx->duration = 0.1f;
    // The last particle dies by about 0.2 s, well inside the 0.5 s that follow.
    fx->startLifetimeMin = fx->startLifetimeMax = 0.1f;
    fx->Play();
    RunFor(engine, 0.5f);
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(waiting->activeSelf());

    // Stop emits no more but lets what flies live out its life.
    waiting->SetActive(true);
    fx->stopAction = ParticleStopAction::None;
    fx->duration = 5.0f;
    fx->loop = true;
    fx->startLifetimeMin = fx->startLifetimeMax = 0.3f;
    // 60 a second living 0.3 s settle at about 18 in the air, comfortably over the 10 asked for
    // below.
    fx->rateOverTime = 60.0f;
    fx->Play();
    RunFor(engine, 0.5f);
    EXPECT_TRUE(fx->isPlaying());
    const size_t flying = fx->Particles().size();
    EXPECT_GT(flying, 10u);
    fx->Stop();
    // Longer than the 0.3 s lifetime, so whatever was flying at Stop has died.
    RunFor(engine, 0.5f);
    EXPECT_TRUE(fx->Particles().empty());
    EXPECT_TRUE(waiting->activeSelf());
}

}  // namespace
