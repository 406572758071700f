/*
 * Tests animation at three levels: sampling and wrapping a single clip, validating a controller,
 * and an Animator that moves real transforms while the engine steps frames. The controllers are
 * built in code from clips of one track and completed before the first frame. A test then sets
 * parameters, runs a known number of frames and reads the pose, or the weight and time of a
 * motion. The fixture catches the log in memory, so reports can be counted or shown to be absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Makes a clip of one track. The path leads from the animator's object down through its children,
// as in "Arm/Hand", and key times are in seconds.
std::shared_ptr<AnimationClip> Clip(std::string path, AnimatedProperty prop, std::vector<AnimationClip::Key> keys,
                                    ClipWrap wrap = ClipWrap::Once) {
    auto c = std::make_shared<AnimationClip>();
    c->wrap = wrap;
    c->tracks.push_back({std::move(path), prop, std::move(keys)});
    return c;
}

// With weightBy left empty no parameter controls the weight, and the motion plays at full weight
// from the start, as the door's does.
AnimatorMotion Motion(std::string name, std::shared_ptr<const AnimationClip> clip, std::string weightBy = "") {
    AnimatorMotion m;
    m.name = std::move(name);
    m.clip = std::move(clip);
    m.weightParameter = std::move(weightBy);
    return m;
}

AnimatorParameter Param(std::string name, AnimatorParameterType type, float value = 0.0f) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    p.defaultValue = value;
    return p;
}

// Turns the forward axis by the rotation and measures its heading in degrees, from -180 to 180.
// Using both x and z tells -100 from -80, which have the same sine; the door test needs that.
float Yaw(const Transform& t) {
    const Vector3 f = t.localRotation() * Vector3(0, 0, 1);
    return std::atan2(f.x, f.z) * math::Rad2Deg;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The log's switch and sinks are shared by the whole process, so TearDown undoes both for the
    // tests that follow.
    void SetUp() override {
        Log::SetEnabled(true);
        Log::AddSink(log);
    }
    void TearDown() override {
        Log::RemoveSink(log);
        Log::SetEnabled(false);
    }
    // Rounds to whole frames: 1/60 is not exact in a float, so the quotient can fall just below a
    // whole number, and cutting it off would lose a frame. Run(0.5f) is 30 frames.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // A root with a child "Arm/Hand" and an animator on the root.
    Animator* Rig(std::shared_ptr<AnimatorController> c) {
        root = GameObject::Create("Monster");
        GameObject* arm = GameObject::Create("Arm");
        arm->transform().SetParent(&root->transform(), false);
        hand = GameObject::Create("Hand");
        hand->transform().SetParent(&arm->transform(), false);
        // The hand's rest pose, which it must show again whenever no motion has any weight on it.
        hand->transform().SetLocalPosition({0, 1, 0});
        auto* a = root->AddComponent<Animator>();
        a->controller = std::move(c);
        return a;
    }

    Engine engine;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    GameObject* root = nullptr;
    GameObject* hand = nullptr;
};

TEST_F(AnimatorTest, ADisabledDoorStaysShutAndSwingsOpenOnceEnabled) {
    auto c = std::make_shared<AnimatorController>();
    // The hinge turns 100 degrees in one second, so its yaw tells how much play time has passed.
    c->motions.push_back(
        Motion("Open", Clip("Hinge", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, -100, 0}}})));
    GameObject* door = GameObject::Create("EntryDoor");
    GameObject* hinge = GameObject::Create("Hinge");
    hinge->transform().SetParent(&door->transform(), false);
    auto* anim = door->AddComponent<Animator>();
    anim->controller = c;
    anim->SetEnabled(false);

    // Twice the clip's length. If time went on while the animator is disabled, the door would be
    // fully open soon after being enabled, and not at -50 half a second later.
    Run(2.0f);
    EXPECT_NEAR(Yaw(hinge->transform()), 0.0f, 1e-3f);

    anim->SetEnabled(true);
    Run(0.5f);
    // One frame turns the hinge by about 1.7 degrees, so a tolerance of 1 leaves no room for a
    // frame too many or too few.
    EXPECT_NEAR(Yaw(hinge->transform()), -50.0f, 1.0f);
    Run(2.0f);
    EXPECT_NEAR(Yaw(hinge->transform()), -100.0f, 1e-2f) << "holds the open pose, past a quarter turn";
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(AnimatorTest, GrabReachesWhileSetAndReturnsToRestWhenCleared) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Grab", AnimatorParameterType::Bool)};
    // The first key equals the rest pose, so the reach moves the hand along z alone: from 0 to 2
    // in half a second.
    AnimatorMotion reach =
        Motion("Reach", Clip("Arm/Hand", AnimatedProperty::LocalPosition, {{0, {0, 1, 0}}, {0.5f, {0, 1, 2}}}));
    reach.weightParameter = "Grab";
    reach.fadeDuration = 0.25f;
    c->motions.push_back(reach);
    Animator* anim = Rig(c);

    Run(0.5f);
    EXPECT_EQ(hand->transform().localPosition(), Vector3(0, 1, 0));
    anim->SetBool("Grab", true);
    EXPECT_TRUE(anim->GetBool("Grab"));
    // Long enough for both the fade of 0.25 s and the clip of 0.5 s, after which the hand holds
    // the last key.
    Run(1.0f);
    EXPECT_NEAR(hand->transform().localPosition().z, 2.0f, 1e-4f);
    anim->SetBool("Grab", false);
    // Still inside the fade of 0.25 s, so the hand has to be somewhere between the reach and its
    // rest.
    Run(0.1f);
    const float mid = hand->transform().localPosition().z;
    EXPECT_GT(mid, 0.5f) << "fades back rather than snapping";
    EXPECT_LT(mid, 2.0f);
    Run(0.5f);
    EXPECT_NEAR(hand->transform().localPosition().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(anim->MotionWeight("Reach"), 0.0f);

    // A second grab starts the reach from its beginning.
    anim->SetBool("Grab", true);
    engine.Frame(kFrame);
    // The frame in which the grab is first seen already counts: the motion starts and advances in
    // the same update.
    EXPECT_NEAR(anim->MotionTime("Reach"), kFrame, 1e-5f);
}

TEST_F(AnimatorTest, TriggerPlaysItsMotionOnceAndIsConsumed) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Throw", AnimatorParameterType::Trigger)};
    // The clip is marked as looping on purpose: a clip that plays once would end by itself and not
    // show that the trigger stops it.
    AnimatorMotion toss = Motion(
        "Toss", Clip("Arm", AnimatedProperty::LocalEulerAngles, {{0, {0, 0, 0}}, {0.5f, {-90, 0, 0}}}, ClipWrap::Loop));
    toss.weightParameter = "Throw";
    // With no fade the weight is 1 from the first frame and 0 as soon as the cycle is over, so
    // both can be checked exactly.
    toss.fadeDuration = 0.0f;
    c->motions.push_back(toss);
    Animator* anim = Rig(c);
    Transform& arm = *root->transform().Find("Arm");

    anim->SetTrigger("Throw");
    engine.Frame(kFrame);
    EXPECT_FALSE(anim->GetBool("Throw")) << "consumed by the motion";
    EXPECT_FLOAT_EQ(anim->MotionWeight("Toss"), 1.0f);
    // With the frame above this makes 19 frames, about 0.32 s of 0.5, which puts the arm near 57
    // of its 90 degrees.
    Run(0.3f);
    EXPECT_GT(math::Angle(arm.localRotation(), Quaternion(1, 0, 0, 0)), 30.0f);
    // Now 49 frames, about 0.82 s, have passed. A clip that went on looping would be 0.32 s into
    // its second cycle, again near 57 degrees, so a pose at rest proves that it stopped.
    Run(0.5f);
    EXPECT_FLOAT_EQ(anim->MotionWeight("Toss"), 0.0f) << "a looping clip played by a trigger runs one cycle";
    EXPECT_NEAR(math::Angle(arm.localRotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(AnimatorTest, WalkBobFollowsBlendInWeightAndPace) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Blend", AnimatorParameterType::Float)};
    AnimatorMotion bob = Motion("Walk", Clip("Arm", AnimatedProperty::LocalPosition,
                                             {{0, {0, 0, 0}}, {0.5f, {0, 0.2f, 0}}, {1, {0, 0, 0}}}, ClipWrap::Loop));
    bob.weightParameter = "Blend";
    bob.weightScale = 0.5f;  // full at Blend 2
    // Blend drives the pace as well as the weight: at 2 the clip runs at normal speed, at 1 at
    // half speed, and at 0 it stands still.
    bob.speedParameter = "Blend";
    bob.speedScale = 0.5f;
    bob.fadeDuration = 0.0f;
    c->motions.push_back(bob);
    Animator* anim = Rig(c);
    Transform& arm = *root->transform().Find("Arm");

    Run(1.0f);
    EXPECT_EQ(arm.localPosition(), Vector3(0.0f)) << "standing still: no bob";
    anim->SetFloat("Blend", 2.0f);
    // Half a second at normal pace reaches the middle key, the top of the bob, at full weight:
    // 0.2.
    Run(0.5f);
    EXPECT_NEAR(arm.localPosition().y, 0.2f, 1e-3f);
    anim->SetFloat("Blend", 1.0f);  // half the weight, half the pace
    const float t0 = anim->MotionTime("Walk");
    Run(0.5f);
    EXPECT_NEAR(anim->MotionTime("Walk") - t0, 0.25f, 1e-3f);
    // The clip has gone from 0.5 s to 0.75 s, halfway down from 0.2, which samples as 0.1; at half
    // weight that leaves 0.05.
    EXPECT_NEAR(arm.localPosition().y, 0.5f * 0.2f * 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, AdditiveMotionAddsToTheOneBelowAndSpeedAndTimeScaleScaleTime) {
    auto c = std::make_shared<AnimatorController>();
    c->motions.push_back(
        Motion("Raise", Clip("Arm", AnimatedProperty::LocalPosition, {{0, {0, 1, 0}}, {1, {0, 1, 0}}})));
    // The track starts at x 5 and not at 0 because an additive motion adds its change since the
    // first key: after half a second that is 0.5, not 5.5.
    AnimatorMotion sway =
        Motion("Sway", Clip("Arm", AnimatedProperty::LocalPosition, {{0, {5, 0, 0}}, {1, {6, 0, 0}}}));
    sway.blend = MotionBlend::Additive;
    c->motions.push_back(sway);
    Animator* anim = Rig(c);
    Transform& arm = *root->transform().Find("Arm");
    // At half speed one second of frames moves the clips on by 0.5 s.
    anim->speed = 0.5f;
    Run(1.0f);
    EXPECT_NEAR(arm.localPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(arm.localPosition().y, 1.0f, 1e-5f);

    // Frames still run at a time scale of 0 but carry no game time, so the motion's time has to
    // stay at 0.5.
    engine.TimeData().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_NEAR(anim->MotionTime("Sway"), 0.5f, 1e-3f) << "frozen with the game";
}

TEST_F(AnimatorTest, ContentMistakesAreReportedOnceAndChangeNothing) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Eat", AnimatorParameterType::Bool), Param("Blend", AnimatorParameterType::Float, 0.25f)};
    // The rig has Arm/Hand but no Arm/Claw, so this track finds nothing to move.
    c->motions.push_back(Motion("Lost", Clip("Arm/Claw", AnimatedProperty::LocalPosition, {{0, {1, 1, 1}}})));
    Animator* anim = Rig(c);
    // The same mistakes are made in ten frames, so a report for every frame would count 10 instead
    // of 1. Success is not declared at all, and Eat is declared as a bool but set as a float.
    for (int i = 0; i < 10; ++i) {
        anim->SetBool("Success", true);
        anim->SetFloat("Eat", 3.0f);
        engine.Frame(kFrame);
    }
    EXPECT_FALSE(anim->GetBool("Eat"));
    EXPECT_FLOAT_EQ(anim->GetFloat("Blend"), 0.25f) << "declared default";
    int success = 0, eat = 0, claw = 0;
    for (const auto& l : log->Lines()) {
        success += l.text.find("'Success'") != std::string::npos;
        eat += l.text.find("'Eat' is a bool") != std::string::npos;
        claw += l.text.find("Arm/Claw") != std::string::npos;
        EXPECT_NE(l.text.find("Monster"), std::string::npos) << "names the object: " << l.text;
    }
    EXPECT_EQ(success, 1);
    EXPECT_EQ(eat, 1);
    EXPECT_EQ(claw, 1);
}

TEST(AnimatorController, ValidateNamesTheFirstProblem) {
    auto clip = Clip("", AnimatedProperty::LocalPosition, {{0, {}}, {1, {}}});
    struct Case {
        const char* what;
        AnimatorController controller;
        const char* expected;
    };
    // The broken controllers are copies of this sound one with one thing wrong in each, so a
    // message can only be about that change.
    AnimatorController good;
    good.parameters = {Param("Grab", AnimatorParameterType::Bool)};
    good.motions = {Motion("Reach", clip, "Grab")};
    AnimatorController noClip = good;
    // The copies share the clip through its pointer; clearing the pointer here leaves the sound
    // controller's own in place.
    noClip.motions[0].clip = nullptr;
    AnimatorController undeclared = good;
    undeclared.motions[0].weightParameter = "Grabb";
    AnimatorController twice = good;
    twice.parameters.push_back(Param("Grab", AnimatorParameterType::Float));
    AnimatorController triggerSpeed = good;
    triggerSpeed.parameters.push_back(Param("Go", AnimatorParameterType::Trigger));
    triggerSpeed.motions[0].speedParameter = "Go";
    AnimatorController unordered = good;
    unordered.motions[0].clip = Clip("Arm", AnimatedProperty::LocalPosition, {{1, {}}, {0.5f, {}}});
    for (const Case& c :
         {Case{"sound", good, ""}, Case{"no clip", noClip, "motion 'Reach' has no clip"},
          Case{"undeclared", undeclared, "undeclared parameter 'Grabb'"},
          Case{"twice", twice, "'Grab' is declared twice"}, Case{"trigger speed", triggerSpeed, "trigger 'Go'"},
          Case{"unordered", unordered, "out of time order"}}) {
        const std::string got = c.controller.Validate();
        // An empty text is found in every string, so the sound case needs an exact comparison or
        // it would accept any message.
        if (*c.expected == '\0')
            EXPECT_EQ(got, "") << c.what;
        else
            EXPECT_NE(got.find(c.expected), std::string::npos) << c.what << ": " << got;
    }
}

TEST(AnimationClip, SamplesBetweenKeysAndWrapsByMode) {
    AnimationClip clip;
    clip.tracks.push_back({"", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {2, {10, 4, 0}}}});
    const auto& track = clip.tracks[0];
    // Outside the keys the nearest end key holds: -1 gives the first and 9 the last, with nothing
    // extrapolated.
    EXPECT_EQ(track.Sample(-1), Vector3(0, 0, 0));
    EXPECT_EQ(track.Sample(0.5f), Vector3(5, 0, 0));
    EXPECT_EQ(track.Sample(1.5f), Vector3(10, 2, 0));
    EXPECT_EQ(track.Sample(9), Vector3(10, 4, 0));
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    struct Case {
        ClipWrap wrap;
        float play, expected;
        bool finished;
    };
    // The clip is 2 s long. Once stops at 2 and is then finished. Loop takes 2.5 to 0.5, and -0.5
    // to 1.5, counting back from the end. PingPong takes 4 s there and back: 2.5 is 0.5 s into the
    // way back, so 1.5, and 4.5 is 0.5 s into the next round.
    for (Case c : {Case{ClipWrap::Once, 3.0f, 2.0f, true}, Case{ClipWrap::Once, 1.0f, 1.0f, false},
                   Case{ClipWrap::Loop, 2.5f, 0.5f, false}, Case{ClipWrap::Loop, -0.5f, 1.5f, false},
                   Case{ClipWrap::PingPong, 2.5f, 1.5f, false}, Case{ClipWrap::PingPong, 4.5f, 0.5f, false}}) {
        clip.wrap = c.wrap;
        EXPECT_FLOAT_EQ(clip.WrapTime(c.play), c.expected) << static_cast<int>(c.wrap) << " at " << c.play;
        EXPECT_EQ(clip.Finished(c.play), c.finished);
    }
}

}  // namespace
