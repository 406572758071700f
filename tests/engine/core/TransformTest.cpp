#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Parents that turn and stretch unevenly, so a child's world matrix carries a shear.
struct Chain {
    const char* name;
    std::vector<Pose> parents;
};

const Chain kChains[] = {
    {"no parent", {}},
    {"moved", {{{3, -1, 2}, {0, 0, 0}, {1, 1, 1}}}},
    {"turned and scaled evenly", {{{1, 2, 3}, {10, 70, -20}, {2, 2, 2}}}},
    {"turned and stretched", {{{-2, 0.5f, 4}, {0, 35, 0}, {1, 3, 0.5f}}}},
    {"stretched under a turned parent",
     {{{5, 0, -1}, {0, 90, 30}, {1, 1, 1}}, {{0, 1, 0}, {15, 0, 40}, {0.25f, 2, 4}}}},
};

class TransformChains : public ::testing::TestWithParam<Chain> {
protected:
    Transform& Child() {
        Transform* parent = nullptr;
        for (const Pose& p : GetParam().parents) {
            Transform& t = GameObject::Create("Parent")->transform();
            t.SetParent(parent, false);
            t.SetLocalPosition(p.position);
            t.SetLocalEulerAngles(p.euler);
            t.SetLocalScale(p.scale);
            parent = &t;
        }
        Transform& child = GameObject::Create("Child")->transform();
        child.SetParent(parent, false);
        return child;
    }
    Engine engine;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_LT(glm::distance(a, b), 2e-5f * (1.0f + glm::length(b))) << a.x << "," << a.y << "," << a.z;
}

}  // namespace

TEST_P(TransformChains, WorldPointsGoThereAndBack) {
    Transform& t = Child();
    t.SetLocalPosition({0.5f, -2, 1});
    t.SetLocalEulerAngles({0, -30, 10});
    for (const Vector3& p : {Vector3(0), Vector3(1, 2, 3), Vector3(-7, 0.25f, 40)}) {
        ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
        ExpectNear(t.TransformPoint(t.InverseTransformPoint(p)), p);
    }
}

TEST_P(TransformChains, PositionAndRotationTogetherLandAsSetOneAfterTheOther) {
    Transform& both = Child();
    Transform& apart = Child();
    const Vector3 where(2, 1, -3);
    const Quaternion turn = math::Euler(5, 120, -15);
    const uint64_t before = both.Version();
    both.SetPositionAndRotation(where, turn);
    apart.SetPosition(where);
    apart.SetRotation(turn);
    EXPECT_GT(both.Version(), before);
    ExpectNear(both.position(), where);
    ExpectNear(both.localPosition(), apart.localPosition());
    EXPECT_GT(std::abs(glm::dot(both.rotation(), turn)), 1.0f - 1e-5f);
    EXPECT_GT(std::abs(glm::dot(both.localRotation(), apart.localRotation())), 1.0f - 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Parents, TransformChains, ::testing::ValuesIn(kChains),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

namespace {

// Counts what it is told, as the physics world's watch would.
struct Told final : TransformListener {
    int count = 0;
    void OnTransformChanged(Transform&) override { ++count; }
};

// Top -> Middle -> Bottom, each with a listener; a script of steps played on it, one letter a step:
// T / M / B move that transform by one unit (x, y, z), t / m / b read its world position,
// q reads Bottom's rotation, R re-arms Bottom's listener, S re-arms Middle's.
struct Script {
    const char* steps;
    int toldMiddle, toldBottom;
};

// Moves without reading any world pose on the way.
void Nudge(Transform& t, const Vector3& by) { t.SetLocalPosition(t.localPosition() + by); }

const Script kScripts[] = {
    {"TT", 1, 1},       // nothing read between: told once, until re-armed
    {"TmT", 1, 1},      // the middle read between: the bottom is still waiting for a re-arm
    {"TbT", 1, 1},      // the bottom read between
    {"TRT", 1, 2},      // re-armed between two moves with nothing read
    {"TST", 2, 1},
    {"TRM", 1, 2},      // re-armed, then its parent moves
    {"TqRT", 1, 2},     // only the rotation read before the re-arm
    {"TmRT", 1, 2},
    {"TbRT", 1, 2},
    {"MRTRTRB", 1, 4},  // every move after a re-arm is told
    {"BTT", 1, 1},
    {"TRSTRT", 2, 3},
};

}  // namespace

TEST(TransformListener, HearsTheFirstChangeFromAnyAncestorAfterEachRearm) {
    for (const Script& s : kScripts) {
        SCOPED_TRACE(s.steps);
        Engine engine;
        Transform& top = GameObject::Create("Top")->transform();
        Transform& middle = GameObject::Create("Middle")->transform();
        Transform& bottom = GameObject::Create("Bottom")->transform();
        middle.SetParent(&top, false);
        bottom.SetParent(&middle, false);
        // A clean start, as after a sync: all read, both armed.
        (void)bottom.position();
        (void)bottom.rotation();
        Told toldMiddle, toldBottom;
        middle.Watch(&toldMiddle);
        bottom.Watch(&toldBottom);
        Vector3 expected(0.0f);
        uint64_t version = bottom.Version();
        for (const char* c = s.steps; *c; ++c) {
            switch (*c) {
                case 'T': Nudge(top, Vector3(1, 0, 0)); expected.x += 1; break;
                case 'M': Nudge(middle, Vector3(0, 1, 0)); expected.y += 1; break;
                case 'B': Nudge(bottom, Vector3(0, 0, 1)); expected.z += 1; break;
                case 't': (void)top.position(); break;
                case 'm': (void)middle.position(); break;
                case 'b': (void)bottom.position(); break;
                case 'q': (void)bottom.rotation(); break;
                case 'R': bottom.Rearm(); break;
                case 'S': middle.Rearm(); break;
            }
            if (*c == 'T' || *c == 'M' || *c == 'B') {
                EXPECT_GT(bottom.Version(), version) << "after step " << *c;
                version = bottom.Version();
            }
        }
        EXPECT_EQ(toldMiddle.count, s.toldMiddle);
        EXPECT_EQ(toldBottom.count, s.toldBottom);
        ExpectNear(bottom.position(), expected);
    }
}

// A transform that joins a subtree nobody has read since it moved: it and what is below it must
// move with that subtree from then on, and its listener hear of it.
TEST(TransformListener, AReparentUnderAMovedParentIsCarriedAndHeard) {
    for (const bool keepWorld : {true, false}) {
        SCOPED_TRACE(keepWorld ? "keeping the world pose" : "keeping the local pose");
        Engine engine;
        Transform& top = GameObject::Create("Top")->transform();
        Transform& middle = GameObject::Create("Middle")->transform();
        middle.SetParent(&top, false);
        Transform& joiner = GameObject::Create("Joiner")->transform();
        Transform& below = GameObject::Create("Below")->transform();
        below.SetParent(&joiner, false);
        below.SetLocalPosition(Vector3(0, 0, 1));
        joiner.SetLocalPosition(Vector3(0, 5, 0));
        (void)below.position();
        (void)middle.position();
        Nudge(top, Vector3(2, 0, 0));  // top and middle dirty, nothing read
        Told told;
        below.Watch(&told);
        joiner.SetParent(&middle, keepWorld);
        EXPECT_EQ(told.count, 1);
        const Vector3 joined = keepWorld ? Vector3(0, 5, 1) : Vector3(2, 5, 1);
        ExpectNear(below.position(), joined);
        below.Rearm();
        Nudge(top, Vector3(1, 0, 0));
        EXPECT_EQ(told.count, 2);
        ExpectNear(below.position(), joined + Vector3(1, 0, 0));
        // Re-armed before it was read again, under an ancestor marked since.
        Nudge(top, Vector3(1, 0, 0));
        below.Rearm();
        Nudge(top, Vector3(1, 0, 0));
        EXPECT_EQ(told.count, 3);
        ExpectNear(below.position(), joined + Vector3(3, 0, 0));
    }
}

namespace {

// Moves its object twice a frame, reading a child between the two moves when asked: how game code
// drags a held prop about.
class Mover : public Component {
public:
    Transform* readBetween = nullptr;
    float x = 0.0f;
    void Update() override {
        transform().SetPosition(Vector3(x - 4.0f, 0, 0));
        if (readBetween) (void)readBetween->position();
        transform().SetPosition(Vector3(x, 0, 0));
    }
};

bool RayHitsAt(float x) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(x, 0, -10), Vector3(0, 0, 1), 100, Physics::AllLayers, hit) &&
           std::abs(hit.distance - 14.5f) < 0.02f;
}

}  // namespace

// The physics world hears of a collider two levels down through its transform's listener: a
// grandparent moved in play must carry the collider each frame, whether or not the level between
// was read in the meantime.
TEST(TransformListener, AGrandchildColliderFollowsItsGrandparentFrameByFrame) {
    for (const bool readMiddle : {false, true}) {
        SCOPED_TRACE(readMiddle ? "middle read between moves" : "nothing read between moves");
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        GameObject* top = GameObject::Create("Top");
        GameObject* middle = GameObject::Create("Middle");
        middle->transform().SetParent(&top->transform(), false);
        GameObject* box = GameObject::Create("Box");
        box->transform().SetParent(&middle->transform(), false);
        box->transform().SetLocalPosition(Vector3(0, 0, 5));
        box->AddComponent<BoxCollider>();
        Mover* mover = top->AddComponent<Mover>();
        if (readMiddle) mover->readBetween = &middle->transform();
        for (int frame = 0; frame < 6; ++frame) {
            mover->x = static_cast<float>(frame % 3) * 3.0f;
            engine.Frame(1.0f / 60.0f);
            engine.Frame(1.0f / 60.0f);  // the step after the move sees it
            EXPECT_TRUE(RayHitsAt(mover->x)) << "frame " << frame;
            EXPECT_FALSE(RayHitsAt(mover->x - 4.0f)) << "frame " << frame;
        }
    }
}
