// Per-frame cost of the animation, audio and effect models at level sizes: a level has a dozen
// animated characters, two sound sources plus one-shots, and a few bursts in the air at once.
// Each benchmark runs whole engine frames, so the numbers include the frame loop's own overhead.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/effects/ParticleEffect.h"

namespace {

using namespace engine;

// Builds the one controller that the animator benchmark's characters share: a looping walk over
// the body and both arms, and a grab on the right arm alone. Track paths are relative to the
// object holding the Animator, so they must match the Body, ArmL and ArmR children that the
// benchmark creates.
std::shared_ptr<AnimatorController> MonsterController() {
    auto walk = std::make_shared<AnimationClip>();
    walk->wrap = ClipWrap::Loop;
    // The first and last keys of each walk track are equal, so the loop wraps without a jump.
    walk->tracks.push_back(
        {"Body", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}}});
    walk->tracks.push_back(
        {"Body/ArmL", AnimatedProperty::LocalEulerAngles, {{0, {-20, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {-20, 0, 0}}}});
    walk->tracks.push_back(
        {"Body/ArmR", AnimatedProperty::LocalEulerAngles, {{0, {20, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {20, 0, 0}}}});
    auto grab = std::make_shared<AnimationClip>();
    // Turns the same arm as the walk, so a grabbing character has two motions acting on ArmR.
    grab->tracks.push_back({"Body/ArmR", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.4f, {-90, 0, 0}}}});
    auto c = std::make_shared<AnimatorController>();
    // These names tie the controller together: the motions below and the SetFloat and SetBool
    // calls refer to them by the same strings.
    c->parameters = {{"Blend", AnimatorParameterType::Float, 0.0f}, {"Grab", AnimatorParameterType::Bool, 0.0f}};
    AnimatorMotion w;
    w.name = "Walk";
    w.clip = walk;
    // Blend feeds both weight and speed, so one SetFloat changes both.
    w.weightParameter = "Blend";
    w.speedParameter = "Blend";
    AnimatorMotion g;
    g.name = "Grab";
    g.clip = grab;
    g.weightParameter = "Grab";
    c->motions = {w, g};
    return c;
}

void BM_AnimatorsPerFrame(benchmark::State& state) {
    Engine engine;
    auto controller = MonsterController();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* root = GameObject::Create("Hider");
        GameObject* body = GameObject::Create("Body");
        body->transform().SetParent(&root->transform(), false);
        for (const char* arm : {"ArmL", "ArmR"})
            GameObject::Create(arm)->transform().SetParent(&body->transform(), false);
        auto* a = root->AddComponent<Animator>();
        a->controller = controller;
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < animators.size(); ++i) {
            // Gives 1.0 to 1.4 by index, for example 1.2 for animator 7, so the walks do not all
            // run alike.
            animators[i]->SetFloat("Blend", 1.0f + 0.1f * static_cast<float>(i % 5));
            // Integer division makes the choice hold for 30 frames. With 12 animators, 0, 4 and 8
            // grab first, then 3, 7 and 11 from frame 30, so a quarter grab at once while the flag
            // keeps switching.
            animators[i]->SetBool("Grab", (frame / 30 + static_cast<int>(i)) % 4 == 0);
        }
        engine.Frame(1.0f / 60.0f);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(12)->Arg(100);

void BM_AudioPerFrame(benchmark::State& state) {
    Engine engine;
    auto* audio = engine.AddSystem<AudioSystem>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = "Loop";
        s->loop = true;
        s->Play();
        sources.push_back(s);
    }
    int frame = 0;
    for (auto _ : state) {
        // The index uses the already incremented frame: frame 0 picks 1 and frame 10 picks 11 %
        // size. The modulo needs at least one source.
        if (frame++ % 10 == 0) sources[static_cast<size_t>(frame) % sources.size()]->PlayOneShot("Click");
        engine.Frame(1.0f / 60.0f);
        // Drained inside the timed loop, so its cost is part of the result.
        benchmark::DoNotOptimize(audio->DrainEvents());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AudioPerFrame)->Arg(2)->Arg(64);

void BM_ParticleBurstsPerFrame(benchmark::State& state) {
    Engine engine;
    const Template burst("SpawnParticle", [](GameObject& root) {
        auto* fx = root.AddComponent<ParticleEffect>();
        // One burst of 40 at time zero; looping over 0.5 s makes it due again about every 30
        // frames, so the effects stay busy however long the run.
        fx->bursts = {{0.0f, 40}};
        fx->duration = 0.5f;
        fx->loop = true;
    });
    for (int i = 0; i < state.range(0); ++i) Object::Instantiate(burst);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    // The 40 repeats the burst size above, so change both together. Items are nominal particles
    // per frame, 160 for 4 effects, not a count of live ones.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 40);
}
BENCHMARK(BM_ParticleBurstsPerFrame)->Arg(4)->Arg(32);

}  // namespace
