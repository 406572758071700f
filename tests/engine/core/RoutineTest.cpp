/*
 * Checks how coroutine routines started on a component behave as the engine steps through frames:
 * when waits end, how nested routines hand back, what stops them and in which order they resume.
 * The small coroutines at the top record their progress in a counter or log that the test passes
 * by reference, so that variable must outlive the routine. StartRoutine runs a routine up to its
 * first wait at once, so tick counts include one tick from before any frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Owner : public Component {};

Routine WaitScaled(float s, int& done) {
    co_await WaitForSeconds(s);
    ++done;
}
Routine WaitReal(float s, int& done) {
    co_await WaitForSecondsRealtime(s);
    ++done;
}
Routine Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await WaitForSeconds(0.1f);
    log.push_back("child end");
}
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    co_await Child(log);
    log.push_back("parent after child");
}
Routine Instant(std::vector<std::string>& log) {
    log.push_back("instant");
    co_return;
}
Routine ParentOfInstant(std::vector<std::string>& log) {
    co_await Instant(log);
    log.push_back("went on at once");
}
// Counts before it waits, so it scores one at the start and one for each frame: three frames after
// StartRoutine, ticks has grown by 4.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await WaitForNextFrame{};
    }
}

void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame(kStep);
}

}  // namespace

TEST(Routines, ScaledWaitFreezesAtTimeScaleZeroAndResumes) {
    Engine engine;
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    int done = 0;
    o->StartRoutine(WaitScaled(1.0f, done));
    Frames(engine, 30);
    Time::SetTimeScale(0.0f);
    Frames(engine, 600);
    EXPECT_EQ(done, 0) << "ten real seconds pass but no scaled time";
    Time::SetTimeScale(1.0f);
    // With the 30 steps before the freeze this makes 59/60 s, just short of the wait. The next two
    // pass the full second with a step to spare for float rounding.
    Frames(engine, 29);
    EXPECT_EQ(done, 0);
    Frames(engine, 2);
    EXPECT_EQ(done, 1);
}

TEST(Routines, RealTimeWaitRunsWhileScaledTimeIsFrozen) {
    Engine engine;
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    int real = 0, scaled = 0;
    Time::SetTimeScale(0.0f);
    o->StartRoutine(WaitReal(0.5f, real));
    o->StartRoutine(WaitScaled(0.5f, scaled));
    // 32 steps are about 0.53 s, so the half second is over in real time, which is counted from
    // the steps given to Frame and not from a wall clock.
    Frames(engine, 32);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

TEST(Routines, StartRunsAtOnceAndNestedRoutinesAreAwaited) {
    Engine engine;
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    std::vector<std::string> log;
    RoutineHandle h = o->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(h.IsRunning());
    // Ten steps are about 0.17 s, enough for the child's 0.1 s wait.
    Frames(engine, 10);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "child end");
    EXPECT_EQ(log[3], "parent after child");
    EXPECT_FALSE(h.IsRunning());

    log.clear();
    // A child that ends without waiting costs no frame: the parent's line is logged before Frame
    // is called again.
    o->StartRoutine(ParentOfInstant(log));
    EXPECT_EQ(log, (std::vector<std::string>{"instant", "went on at once"}));
}

TEST(Routines, StopWithTheirOwnerOnDeactivateAndDestroy) {
    Engine engine;
    GameObject* go = GameObject::Create("O");
    auto* o = go->AddComponent<Owner>();
    int ticks = 0;
    o->StartRoutine(Forever(ticks));
    Frames(engine, 3);
    EXPECT_EQ(ticks, 4);
    go->SetActive(false);
    Frames(engine, 3);
    EXPECT_EQ(ticks, 4) << "deactivation stops the routine";
    go->SetActive(true);
    Frames(engine, 3);
    EXPECT_EQ(ticks, 4) << "and it does not come back";

    o->StartRoutine(Forever(ticks));
    Object::Destroy(go);
    Frames(engine, 3);
    EXPECT_EQ(ticks, 6) << "one tick at start, one on the frame of destruction";
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST(Routines, StopRoutineAndWaitUntil) {
    Engine engine;
    auto* o = GameObject::Create("O")->AddComponent<Owner>();
    int ticks = 0;
    RoutineHandle h = o->StartRoutine(Forever(ticks));
    Frames(engine, 2);
    o->StopRoutine(h);
    Frames(engine, 2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(h.IsRunning());

    bool flag = false;
    int after = 0;
    // The captures live in the lambda object, not in the coroutine, so the lambda is kept in a
    // named local until the routine ends. A temporary would be gone by the first resume.
    auto waitFlag = [&]() -> Routine {
        co_await WaitUntil([&] { return flag; });
        ++after;
    };
    o->StartRoutine(waitFlag());
    Frames(engine, 5);
    EXPECT_EQ(after, 0);
    flag = true;
    Frames(engine, 1);
    EXPECT_EQ(after, 1);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    Engine engine;
    GameObject* go = GameObject::Create("O");
    auto* o = go->AddComponent<Owner>();
    int after = 0;
    // The object goes inactive while its own routine is running. A coroutine may be destroyed only
    // while suspended, so this one still runs on to its next co_await, and must not be resumed
    // from there.
    auto selfStop = [&]() -> Routine {
        co_await WaitForNextFrame{};
        go->SetActive(false);
        co_await WaitForNextFrame{};
        ++after;
    };
    o->StartRoutine(selfStop());
    Frames(engine, 5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

namespace {
// Starts a one-second wait from its first Update.
struct UpdateStarter : Component {
    std::vector<std::string>* log = nullptr;
    bool started = false;
    Routine Wait() {
        co_await WaitForSeconds(1.0f);
        log->push_back("started second, waited first");
    }
    void Update() override {
        if (!started) StartRoutine(Wait());
        started = true;
    }
};
}  // namespace

TEST(Routines, WaitsEndingInTheSameFrameResumeInTheOrderTheyBegan) {
    Engine engine;
    GameObject* go = GameObject::Create("O");
    auto* o = go->AddComponent<Owner>();
    std::vector<std::string> log;
    // In the first frame Update begins its wait, then this routine wakes and begins one of the
    // same length. Both run out in the same frame, where the order in which the waits began
    // decides, not the order in which the routines started.
    auto later = [&]() -> Routine {
        co_await WaitForNextFrame{};
        co_await WaitForSeconds(1.0f);  // begins in the routine pass, after Update began the other wait
        log.push_back("started first, waited second");
    };
    o->StartRoutine(later());
    go->AddComponent<UpdateStarter>()->log = &log;
    Frames(engine, 70);
    EXPECT_EQ(log, (std::vector<std::string>{"started second, waited first", "started first, waited second"}));
}

namespace {
// The name is taken by value so that the coroutine holds its own copy; a reference to the caller's
// temporary string would dangle after the first wait.
Routine Tick(std::vector<std::string>& log, std::string name) {
    for (;;) {
        log.push_back(name);
        co_await WaitForNextFrame{};
    }
}
Routine Nest(std::vector<std::string>& log) { co_await Tick(log, "b child"); }
}  // namespace

// Stopping one owner's routines (by StopAllRoutines or by destroying it) leaves every other owner's
// running, in the order they run; an owner whose routines all ended gets new ones stopped too.
TEST(Routines, StoppingOneOwnerLeavesTheOthersRunningInTheirOrder) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<Owner>();
    auto* b = GameObject::Create("B")->AddComponent<Owner>();
    auto* c = GameObject::Create("C")->AddComponent<Owner>();
    int done = 0;
    a->StartRoutine(WaitScaled(0.0f, done));
    Frames(engine, 2);
    ASSERT_EQ(done, 1);
    std::vector<std::string> log;
    a->StartRoutine(Tick(log, "a"));
    b->StartRoutine(Tick(log, "b"));
    b->StartRoutine(Nest(log));
    c->StartRoutine(Tick(log, "c"));
    log.clear();
    Frames(engine, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b child", "c"}));
    // This takes the nested Tick as well, though b itself only started Nest.
    b->StopAllRoutines();
    log.clear();
    Frames(engine, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    b->StartRoutine(Tick(log, "b again"));
    Object::Destroy(&a->gameObject());
    Frames(engine, 1);  // destroyed at the end of this frame
    log.clear();
    Frames(engine, 1);
    // "b again" was started last, so it runs after "c", although b's first routines ran before it.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b again"}));
    EXPECT_EQ(engine.Routines().RunningCount(), 2u);
}
