/*
 * Records every callback as text in one shared trace and compares it with the expected order,
 * frame by frame. A component logs its own life cycle and a routine, while an engine system logs
 * where the physics and late steps fall between them. The remaining tests check when destroyed
 * objects really go, how handles and delayed destruction behave, and what a lookup by type skips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

using namespace engine;

namespace {

// Shared by all tests in the process and never emptied by itself, so a test that reads it must
// clear it first.
std::vector<std::string> g_Trace;

// The default id lets tests that do not read the trace add the component without arguments.
class Tracer : public Component {
public:
    explicit Tracer(std::string id = "t") : m_Id(std::move(id)) {}
    void Awake() override { g_Trace.push_back(m_Id + ".Awake"); }
    void OnEnable() override { g_Trace.push_back(m_Id + ".OnEnable"); }
    void Start() override {
        g_Trace.push_back(m_Id + ".Start");
        // Started after the Start entry is logged. The routine waits before it logs anything, so
        // the first frame shows no Routine entry.
        StartRoutine(Loop());
    }
    void FixedUpdate() override { g_Trace.push_back(m_Id + ".FixedUpdate"); }
    void Update() override { g_Trace.push_back(m_Id + ".Update"); }
    void LateUpdate() override { g_Trace.push_back(m_Id + ".LateUpdate"); }
    void OnDisable() override { g_Trace.push_back(m_Id + ".OnDisable"); }
    void OnDestroy() override { g_Trace.push_back(m_Id + ".OnDestroy"); }

private:
    // Never returns; it stops being resumed once its object is destroyed. From the second frame
    // on, each pass logs twice within one frame: after Update, then after the late step.
    Routine Loop() {
        for (;;) {
            co_await WaitForNextFrame{};
            g_Trace.push_back(m_Id + ".Routine");
            co_await WaitForEndOfFrame{};
            g_Trace.push_back(m_Id + ".EndOfFrame");
        }
    }
    std::string m_Id;
};

// Shows where systems run relative to components: after their FixedUpdate and after their
// LateUpdate.
class Probe : public EngineSystem {
public:
    void OnFixedStep(float) override { g_Trace.push_back("physics"); }
    void OnLateUpdate() override { g_Trace.push_back("late"); }
};

}  // namespace

TEST(FrameOrder, CallbacksRunInTheDocumentedOrder) {
    g_Trace.clear();
    Engine engine;
    engine.AddSystem<Probe>();
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Tracer>("a");
    // Outside a build, AddComponent itself calls Awake and OnEnable, before any frame has run.
    // Start waits for the first frame.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    g_Trace.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(g_Trace,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "physics", "a.Update", "a.LateUpdate", "late"}));

    g_Trace.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a.FixedUpdate", "physics", "a.Update", "a.Routine", "a.LateUpdate",
                                                 "late", "a.EndOfFrame"}));

    g_Trace.clear();
    Object::Destroy(go);
    EXPECT_TRUE(g_Trace.empty()) << "destruction waits for the end of the frame";
    engine.Frame(1.0f / 60.0f);
    // The destroyed object still gets its whole last frame, routine included, and then OnDisable
    // before OnDestroy.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"a.FixedUpdate", "physics", "a.Update", "a.Routine", "a.LateUpdate",
                                                 "late", "a.EndOfFrame", "a.OnDisable", "a.OnDestroy"}));
    g_Trace.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"physics", "late"})) << "nothing of the destroyed object is called";
}

TEST(FrameOrder, TemplateCallbacksRunAfterTheWholeObjectIsBuilt) {
    g_Trace.clear();
    Engine engine;
    // "built" is logged last in the builder yet comes first in the trace, which proves that
    // callbacks are held back until the whole tree exists. They then run parent first, with Awake
    // and OnEnable paired for each component.
    Template t("Thing", [](GameObject& root) {
        root.AddComponent<Tracer>("root");
        GameObject* child = GameObject::Create("Child");
        child->transform().SetParent(&root.transform(), false);
        child->AddComponent<Tracer>("child");
        g_Trace.push_back("built");
    });
    GameObject* go = Object::Instantiate(t, Pose{Vector3(1, 2, 3), Quaternion(1, 0, 0, 0)});
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));
    // The child was never moved from its parent, so it lands on the root's position.
    EXPECT_EQ(go->transform().Find("Child")->position(), Vector3(1, 2, 3));
}

TEST(FrameOrder, InactiveObjectsAwakeOnFirstActivation) {
    g_Trace.clear();
    Engine engine;
    // Without the build bracket, AddComponent would call Awake at once, before SetActive(false)
    // could prevent it.
    engine.BeginBuild();
    GameObject* go = GameObject::Create("Panel");
    go->AddComponent<Tracer>("p");
    go->SetActive(false);
    engine.EndBuild();
    engine.Frame(0.016f);
    EXPECT_TRUE(g_Trace.empty());
    go->SetActive(true);
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(g_Trace.back(), "p.OnDisable");
}

TEST(Handles, ReadEmptyAfterDestruction) {
    Engine engine;
    GameObject* go = GameObject::Create("A");
    auto* c = go->AddComponent<Tracer>();
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    // Handles are taken before the destruction, to the object, its component and its child, so
    // each can be seen turning empty.
    Ref<GameObject> ref(go);
    Ref<Component> cref(c);
    Ref<GameObject> childRef(child);
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine.Frame(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST(Handles, DelayedDestroyUsesScaledTime) {
    Engine engine;
    Ref<GameObject> ref(GameObject::Create("A"));
    Object::Destroy(ref.Get(), 0.5f);
    // 20 frames make about 0.33 s, short of the 0.5 s delay. The 60 frames at scale 0 add nothing,
    // and 12 more bring the total to 32/60, about 0.53 s, which is past it.
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(ref) << "frozen while the time scale is 0";
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref);
}

TEST(Lookup, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    auto* ta = a->AddComponent<Tracer>();
    GameObject* b = GameObject::Create("B");
    auto* tb = b->AddComponent<Tracer>();
    EXPECT_EQ(engine.FindObjectOfType<Tracer>(), ta);
    a->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Tracer>(), tb);
    Object::Destroy(b);
    // Destruction takes effect at the end of a frame, so one has to run first. Object A still
    // exists but is inactive, so the null result covers both kinds of skipping.
    engine.Frame(0.016f);
    EXPECT_EQ(engine.FindObjectOfType<Tracer>(), nullptr);
}
