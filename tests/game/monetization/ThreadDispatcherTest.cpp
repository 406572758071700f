/*
 * Posts actions to the dispatcher from worker threads and from running actions, steps the engine a
 * frame at a time, and checks what ran and in what order. The fixture installs the dispatcher and
 * a component that writes "late" and "end" into a shared trace, so an action's place between those
 * strings shows at which point of the frame the queue was drained. A test posts, calls Frame, then
 * compares the trace. Actions that throw are checked through the metrics lines or the log.
 */
#include "game/monetization/ThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "AnalyticsFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Has no lock, so a worker may only post lambdas that write here and not write here itself; those
// writes then happen inside Frame on the test thread.
std::vector<std::string> g_Trace;

// Marks the frame's LateUpdate and end-of-frame points in the trace.
class FrameMarks : public engine::Component {
public:
    void Start() override { StartRoutine(EndOfFrames()); }
    void LateUpdate() override { g_Trace.push_back("late"); }

private:
    // Loops for the object's whole life, one wait and one mark per pass, so a frame adds exactly
    // one "end".
    engine::Routine EndOfFrames() {
        for (;;) {
            co_await engine::WaitForEndOfFrame{};
            g_Trace.push_back("end");
        }
    }
};

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        g_Trace.clear();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu"});
        engine.LoadSceneNow(0);
        ThreadDispatcher::Initialize();
        engine::GameObject::Create("Marks")->AddComponent<FrameMarks>();
        // A warm-up frame, so that FrameMarks is running before the test proper; whatever it
        // traced is then cleared.
        engine.Frame(kFrame);
        g_Trace.clear();
    }

    // Declared before the engine, so it is built first and destroyed last, and exists for the
    // engine's whole life.
    AnalyticsFolder folder;
    engine::Engine engine;
};

TEST_F(Dispatcher, TenActionsFromAWorkerRunInOrderAfterLateUpdateOfTheNextFrame) {
    std::thread worker([] {
        for (int i = 0; i < 10; ++i) ThreadDispatcher::Enqueue([i] { g_Trace.push_back(std::to_string(i)); });
    });
    // Joining first means all ten posts are queued before the frame, and the trace can be read
    // without a race.
    worker.join();
    EXPECT_TRUE(g_Trace.empty()) << "nothing runs on the worker";
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "end"}));
    g_Trace.clear();
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "end"})) << "each action runs once";
}

TEST_F(Dispatcher, WorkPostedByAnActionRunsInTheSameDrainAfterWhatWasQueued) {
    ThreadDispatcher::Enqueue([] {
        g_Trace.push_back("a");
        ThreadDispatcher::Enqueue([] {
            g_Trace.push_back("a.child");
            ThreadDispatcher::Enqueue([] { g_Trace.push_back("a.grandchild"); });
        });
    });
    ThreadDispatcher::Enqueue([] { g_Trace.push_back("b"); });
    // The empty action sits ahead of a.child, which is queued only once "a" runs, so the trace
    // also shows that the drain passes over it and goes on.
    ThreadDispatcher::Enqueue(nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "a", "b", "a.child", "a.grandchild", "end"}));
}

// A service's thread posting while an action waits for it: the drain holds no lock while actions
// run, so this neither deadlocks nor leaves the post for a later frame.
TEST_F(Dispatcher, AnActionMayWaitForAThreadThatPosts) {
    ThreadDispatcher::Enqueue([] {
        g_Trace.push_back("waits");
        std::thread service([] { ThreadDispatcher::Enqueue([] { g_Trace.push_back("posted by the service"); }); });
        service.join();
    });
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "waits", "posted by the service", "end"}));
}

TEST_F(Dispatcher, AThrowingActionIsReportedAndTheDrainGoesOn) {
    ThreadDispatcher::Enqueue([] { throw std::runtime_error("no fill \"x\""); });
    ThreadDispatcher::Enqueue([] { g_Trace.push_back("after"); });
    // An int carries no what() text, so only the condition of this second report is checked below.
    ThreadDispatcher::Enqueue([] { throw 7; });
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "after", "end"}));
    const auto errors = folder.Lines("analytics/metrics.jsonl");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]["call"], "report_error");
    EXPECT_EQ(errors[0]["condition"], "Dispatcher");
    EXPECT_EQ(errors[0]["message"], "no fill \"x\"");
    EXPECT_EQ(errors[1]["condition"], "Dispatcher");

    // With the developer logs on, the same goes to the maker's log instead.
    engine::PlayerPrefs::SetInt("UseLogs", 1);
    ThreadDispatcher::Enqueue([] { throw std::logic_error("bad step"); });
    engine.Frame(kFrame);
    EXPECT_EQ(folder.Lines("analytics/metrics.jsonl").size(), 2u);
    const auto log = folder.TextLines("monetization.log");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find(" E Dispatcher : Message = bad step"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("std::logic_error: bad step"), std::string::npos) << log[1];
}

TEST_F(Dispatcher, NothingRunsWhileDisabledAndInitializeMakesOneDispatcherAtATime) {
    // SetUp has already called Initialize, so this second call must leave the count at one.
    ThreadDispatcher::Initialize();
    auto objects = [] {
        int n = 0;
        for (engine::GameObject* g : engine::Engine::Get().PersistentScene().GetRootGameObjects())
            n += g->name == ThreadDispatcher::kObjectName;
        return n;
    };
    EXPECT_EQ(objects(), 1);
    engine::GameObject* go = engine::GameObject::Find(ThreadDispatcher::kObjectName);
    ASSERT_NE(go, nullptr);
    go->SetActive(false);
    ThreadDispatcher::Enqueue([] { g_Trace.push_back("queued"); });
    engine.Frame(kFrame);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "end"}));

    ThreadDispatcher::Initialize();
    EXPECT_EQ(objects(), 2) << "a disabled dispatcher lets a new one be made";
    g_Trace.clear();
    engine.Frame(kFrame);
    // The action was posted while the first object was inactive, and the second one runs it:
    // queued work is not tied to the object that existed when it was posted.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"late", "queued", "end"}));
}

TEST_F(Dispatcher, SurvivesSceneLoads) {
    engine::SceneManager::LoadScene(1);
    engine.Frame(kFrame);
    ThreadDispatcher::Enqueue([] { g_Trace.push_back("after load"); });
    engine.Frame(kFrame);
    // The marks object goes with the scene that was left, so no "end" follows and the action's
    // string is the last one.
    EXPECT_EQ(g_Trace.back(), "after load");
}

}  // namespace
