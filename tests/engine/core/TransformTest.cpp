#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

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
