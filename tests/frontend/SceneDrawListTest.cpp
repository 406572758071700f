#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "engine/core/Engine.h"
#include "frontend/SceneDrawList.h"

using namespace engine;
using render_test::Shape;

namespace {

class DrawList : public testing::Test {
protected:
    void Gather(const Matrix4* viewProj = nullptr) { list.Collect(engine.Components(), 0.5f, viewProj); }
    const std::vector<SceneDrawList::Instance>& In(int queue, PrimitiveMesh m, int detail,
                                                   ShaderProgram program = ShaderProgram::Standard) const {
        static const std::vector<SceneDrawList::Instance> none;
        const SceneDrawList::Batch* b = list.Find(queue, program, m, detail);
        return b ? b->instances : none;
    }
    const std::vector<SceneDrawList::Instance>& Opaque(PrimitiveMesh m, int detail = 0,
                                                       ShaderProgram program = ShaderProgram::Standard) const {
        return In(RenderQueue::kGeometry, m, detail, program);
    }
    const std::vector<SceneDrawList::Instance>& Transparent(PrimitiveMesh m, int detail = 0) const {
        return In(RenderQueue::kTransparentDefault, m, detail);
    }
    size_t Count(PrimitiveMesh m) const { return Opaque(m).size(); }

    Engine engine;
    SceneDrawList list;
};

TEST_F(DrawList, HoldsActiveEnabledRenderersByMeshWithSeeThroughApart) {
    Shape("A", PrimitiveMesh::Box, {1, 0, 0}, {0, 0.5f, 0}, Vector3(1));
    Shape("B", PrimitiveMesh::Box, {0, 1, 0}, {2, 0.5f, 0}, Vector3(1));
    Shape("Ball", PrimitiveMesh::Sphere, {0, 0, 1}, {4, 0.5f, 0}, Vector3(1));
    Shape("Glass", PrimitiveMesh::Sphere, {1, 1, 1, 0.5f}, {6, 0.5f, 0}, Vector3(1));
    GameObject* hidden = Shape("Hidden", PrimitiveMesh::Cone, {1, 1, 1}, {8, 0.5f, 0}, Vector3(1));
    GameObject* off = Shape("Off", PrimitiveMesh::Cylinder, {1, 1, 1}, {10, 0.5f, 0}, Vector3(1));
    GameObject* gone = Shape("Gone", PrimitiveMesh::Capsule, {1, 1, 1}, {12, 0.5f, 0}, Vector3(1));
    hidden->SetActive(false);
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    Object::Destroy(gone);
    engine.Frame(1.0f / 60);

    Gather();
    EXPECT_EQ(Count(PrimitiveMesh::Box), 2u);
    EXPECT_EQ(Count(PrimitiveMesh::Sphere), 1u);
    EXPECT_EQ(Transparent(PrimitiveMesh::Sphere).size(), 1u);
    EXPECT_EQ(Count(PrimitiveMesh::Cone) + Count(PrimitiveMesh::Cylinder) + Count(PrimitiveMesh::Capsule), 0u);
    EXPECT_EQ(list.InstanceCount(), 4u);
    // The instance carries the object's world matrix and colour.
    const SceneDrawList::Instance& b = Opaque(PrimitiveMesh::Box)[1];
    EXPECT_FLOAT_EQ(b.model[12], 2.0f);
    EXPECT_FLOAT_EQ(b.color[1], 1.0f);
    EXPECT_FLOAT_EQ(b.model[3], 1.0f);  // lit
}

TEST_F(DrawList, ShadowsFallOnTheSurfaceBelowAndOneThingCastsOne) {
    // A table top at 0.9 m, the floor at 0; a prop on the table, a character on the floor made of parts
    // under an empty root, and a balloon floating too high to cast.
    Shape("Floor", PrimitiveMesh::Box, {1, 1, 1}, {0, -0.1f, 0}, {20, 0.2f, 20}, nullptr, true);
    Shape("Table", PrimitiveMesh::Box, {1, 1, 1}, {0, 0.85f, 0}, {2, 0.1f, 2}, nullptr, true);
    Shape("Apple", PrimitiveMesh::Sphere, {1, 0, 0}, {0.2f, 1.1f, 0.1f}, Vector3(0.3f));
    GameObject* hero = GameObject::Create("Hero");
    hero->transform().SetPosition({5, 0, 0});
    Shape("Legs", PrimitiveMesh::Capsule, {0, 0, 1}, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f}, hero);
    Shape("Body", PrimitiveMesh::Capsule, {0, 0, 1}, {0, 1.2f, 0}, {0.7f, 0.45f, 0.7f}, hero);
    Shape("Head", PrimitiveMesh::Sphere, {1, 1, 0}, {0, 1.9f, 0}, Vector3(0.5f), hero);
    Shape("Balloon", PrimitiveMesh::Sphere, {1, 0, 1}, {-5, 6, 0}, Vector3(0.5f));
    Gather();

    ASSERT_EQ(list.Blobs().size(), 2u) << "one blob for the apple, one for the whole hero";
    const SceneDrawList::Blob* apple = nullptr;
    const SceneDrawList::Blob* heroBlob = nullptr;
    for (const auto& b : list.Blobs()) (b.position[0] < 2 ? apple : heroBlob) = &b;
    ASSERT_TRUE(apple && heroBlob);
    EXPECT_NEAR(apple->position[1], 0.91f, 1e-4f) << "on the table top, not the floor";
    EXPECT_NEAR(apple->position[0], 0.2f, 1e-4f);
    EXPECT_NEAR(heroBlob->position[1], 0.01f, 1e-4f);
    EXPECT_NEAR(heroBlob->position[0], 5.0f, 1e-4f);
    // Wider than the widest part, and darker when resting than the apple floating 5 cm up.
    EXPECT_GT(heroBlob->size[0], 0.7f);
    EXPECT_GT(heroBlob->alpha, apple->alpha);
    EXPECT_NEAR(heroBlob->alpha, 0.5f, 1e-4f);
}

TEST_F(DrawList, PartsThatTouchShareABlobButSeparateThingsDoNot) {
    // Under one root: a chain of three pieces (first and last apart) and one piece further off.
    GameObject* shelf = GameObject::Create("ShelfProps");
    Shape("A", PrimitiveMesh::Box, {1, 1, 1}, {0, 0.5f, 0}, Vector3(1), shelf);
    Shape("B", PrimitiveMesh::Box, {1, 1, 1}, {0.9f, 0.5f, 0}, Vector3(1), shelf);
    Shape("C", PrimitiveMesh::Box, {1, 1, 1}, {1.8f, 0.5f, 0}, Vector3(1), shelf);
    Shape("Apart", PrimitiveMesh::Box, {1, 1, 1}, {6, 0.5f, 0}, Vector3(1), shelf);
    // Two things of their own standing in each other: one blob each.
    Shape("Hider1", PrimitiveMesh::Capsule, {1, 1, 1}, {10, 1, 0}, Vector3(1));
    Shape("Hider2", PrimitiveMesh::Capsule, {1, 1, 1}, {10.3f, 1, 0}, Vector3(1));
    Gather();
    ASSERT_EQ(list.Blobs().size(), 4u);
    float chainWidth = 0.0f;
    for (const auto& b : list.Blobs())
        if (b.position[0] > 0.5f && b.position[0] < 1.5f) chainWidth = b.size[0];
    EXPECT_GT(chainWidth, 2.8f) << "the chain's blob spans all three";
}

TEST_F(DrawList, PlaceBlobCases) {
    const std::vector<Aabb> receivers = {{{-1, 0.8f, -1}, {1, 0.9f, 1}}};
    SceneDrawList::Blob b;
    // Resting on the receiver, sunk a little into it, beside it (ground), under the ground, too high.
    EXPECT_TRUE(SceneDrawList::PlaceBlob({{-0.1f, 0.9f, -0.1f}, {0.1f, 1.1f, 0.1f}}, receivers, 0.5f, b));
    EXPECT_FLOAT_EQ(b.position[1], 0.91f);
    EXPECT_TRUE(SceneDrawList::PlaceBlob({{-0.1f, 0.87f, -0.1f}, {0.1f, 1.1f, 0.1f}}, receivers, 0.5f, b));
    EXPECT_FLOAT_EQ(b.position[1], 0.91f);
    EXPECT_TRUE(SceneDrawList::PlaceBlob({{3, 0, 3}, {3.2f, 0.3f, 3.2f}}, receivers, 0.5f, b));
    EXPECT_FLOAT_EQ(b.position[1], 0.01f);
    EXPECT_FALSE(SceneDrawList::PlaceBlob({{3, -2, 3}, {3.2f, -1, 3.2f}}, receivers, 0.5f, b));
    EXPECT_FALSE(SceneDrawList::PlaceBlob({{3, 4, 3}, {3.2f, 5, 3.2f}}, receivers, 0.5f, b));
}

TEST_F(DrawList, OnlyWhatTheCameraSeesIsDrawn) {
    GameObject* camGo = GameObject::Create("Cam");
    Camera* cam = camGo->AddComponent<Camera>();  // at the origin, looking along +Z
    Shape("Ahead", PrimitiveMesh::Box, {1, 1, 1}, {0, 0, 10}, Vector3(1));
    Shape("Behind", PrimitiveMesh::Box, {1, 1, 1}, {0, 0, -10}, Vector3(1));
    Shape("FarLeft", PrimitiveMesh::Box, {1, 1, 1}, {-40, 0, 10}, Vector3(1));
    Shape("Edge", PrimitiveMesh::Box, {1, 1, 1}, {0, 0, 1200}, Vector3(1));       // beyond the far plane
    Shape("BigOverlap", PrimitiveMesh::Box, {1, 1, 1}, {-20, 0, 5}, {39, 1, 1});  // reaches into view
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    Gather(&vp);
    EXPECT_EQ(Count(PrimitiveMesh::Box), 2u);
    EXPECT_EQ(list.CulledCount(), 3u);
}

TEST_F(DrawList, WhatLiesWhollyUnderAnOpaqueCardIsLeftOutButStillCastsItsShadow) {
    GameObject* camGo = GameObject::Create("Cam");
    Camera* cam = camGo->AddComponent<Camera>();  // at the origin, looking along +Z
    Shape("Floor", PrimitiveMesh::Box, {1, 1, 1}, {0, -2.1f, 10}, {40, 0.2f, 40}, nullptr, true);
    Shape("UnderTheCard", PrimitiveMesh::Box, {1, 1, 1}, {0, -1.5f, 10}, Vector3(1));
    Shape("HalfOut", PrimitiveMesh::Box, {1, 1, 1}, {3, 0, 10}, Vector3(1));
    Shape("Beside", PrimitiveMesh::Box, {1, 1, 1}, {8, 0, 10}, Vector3(1));
    // Reaches behind the eye: its picture has no bounds.
    Shape("Past", PrimitiveMesh::Box, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 30});
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    // A card over the middle of the view: about 2.4 m across at 10 m.
    const std::vector<UiCover::Rect> card = {{{-0.3f, -0.5f}, {0.3f, 0.5f}}};
    list.SetCovered(&card);
    Gather(&vp);
    EXPECT_EQ(Count(PrimitiveMesh::Box), 4u) << "all but the one under the card";
    EXPECT_EQ(list.CulledCount(), 1u);
    const size_t blobs = list.Blobs().size();
    list.SetCovered(nullptr);
    Gather(&vp);
    EXPECT_EQ(Count(PrimitiveMesh::Box), 5u);
    EXPECT_EQ(list.Blobs().size(), 4u);
    EXPECT_EQ(blobs, 4u) << "its shadow is placed all the same";
}

TEST_F(DrawList, RoundThingsSmallOnScreenTakeTheLightMesh) {
    GameObject* camGo = GameObject::Create("Cam");
    Camera* cam = camGo->AddComponent<Camera>();
    // A unit sphere's box has a radius of 0.87 m; with the 60° view that is 0.5, 0.15 and 0.025 of the
    // half-height at 3, 10 and 60 m.
    Shape("Near", PrimitiveMesh::Sphere, {1, 1, 1}, {0, 0, 3}, Vector3(1));
    Shape("Mid", PrimitiveMesh::Sphere, {1, 1, 1}, {0, 0, 10}, Vector3(1));
    Shape("Far", PrimitiveMesh::Sphere, {1, 1, 1}, {0, 0, 60}, Vector3(1));
    Shape("FarBox", PrimitiveMesh::Box, {1, 1, 1}, {2, 0, 60}, Vector3(1));
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    Gather(&vp);
    EXPECT_EQ(Opaque(PrimitiveMesh::Sphere, 0).size(), 1u);
    EXPECT_EQ(Opaque(PrimitiveMesh::Sphere, 1).size(), 1u);
    EXPECT_EQ(Opaque(PrimitiveMesh::Sphere, 2).size(), 1u);
    EXPECT_EQ(Opaque(PrimitiveMesh::Box, 0).size(), 1u) << "boxes have one mesh";
    // Without a view (thumbnails) everything is drawn in full detail.
    Gather();
    EXPECT_EQ(Opaque(PrimitiveMesh::Sphere, 0).size(), 3u);
}

TEST_F(DrawList, TheQualityLevelDecidesHowFarShadowsFallAndHowSoonRoundThingsLoseDetail) {
    GameObject* camGo = GameObject::Create("Cam");
    Camera* cam = camGo->AddComponent<Camera>();  // at the origin, looking along +Z
    Shape("Floor", PrimitiveMesh::Box, {1, 1, 1}, {0, -0.1f, 0}, {200, 0.2f, 200}, nullptr, true);
    // Radii on screen at 3, 8, 11 and 60 m: 0.5, 0.19, 0.14 and 0.025 of the half-height.
    for (float z : {3.0f, 8.0f, 11.0f, 60.0f}) Shape("Ball", PrimitiveMesh::Sphere, {1, 0, 0}, {0, 0.5f, z}, Vector3(1));
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    struct Case {
        int level;
        size_t blobs;
        size_t detail[3];  // balls drawn at high, medium, low detail
    } cases[] = {
        {0, 0, {0, 1, 3}},  // no shadows, never the finest mesh
        {1, 3, {1, 2, 1}},  // shadows within 12 m
        {2, 3, {1, 2, 1}},  // within 30 m
        {3, 4, {2, 1, 1}},  // all, and the ball at 8 m keeps its sides
    };
    for (const Case& c : cases) {
        list.SetQuality(QualitySettings::Levers(c.level), Vector3(0.0f));
        Gather(&vp);
        EXPECT_EQ(list.Blobs().size(), c.blobs) << "level " << c.level;
        // The lowest level draws lit things with the cheaper program.
        const ShaderProgram program = c.level == 0 ? ShaderProgram::Diffuse : ShaderProgram::Standard;
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(Opaque(PrimitiveMesh::Sphere, d, program).size(), c.detail[d])
                << "level " << c.level << ", detail " << d;
    }
    // The ball 11 m away lies in the last fifth of Medium's 12 m: its shadow fades out rather than pops.
    list.SetQuality(QualitySettings::Levers(1), Vector3(0.0f));
    Gather(&vp);
    float nearAlpha = 0.0f, edgeAlpha = 0.0f;
    for (const auto& b : list.Blobs()) (b.position[2] < 5 ? nearAlpha : b.position[2] > 10 ? edgeAlpha : nearAlpha) = b.alpha;
    EXPECT_GT(edgeAlpha, 0.0f);
    EXPECT_LT(edgeAlpha, nearAlpha * 0.6f);
}

}  // namespace

namespace {

TEST_F(DrawList, BatchesFollowTheMaterialsQueuesAndSharedMaterialsChangeTogether) {
    // Made in the reverse of the order they draw in; the last two share one material.
    auto give = [](GameObject* go, std::shared_ptr<Material> m) {
        go->GetComponent<MeshRenderer>()->sharedMaterials = {std::move(m)};
    };
    auto overlay = Material::Create("Overlay", Shader::Unlit(), {1, 1, 1, 1});
    overlay->SetRenderQueue(RenderQueue::kOverlay);
    auto glass = Material::Create("Glass", Shader::Standard(), {1, 1, 1, 0.4f});
    auto cutout = Material::Create("Cutout", Shader::Standard(), {0, 1, 0, 1});
    cutout->SetRenderQueue(RenderQueue::kAlphaTest);
    auto wood = Material::Create("Wood", Shader::Standard(), {0.5f, 0.3f, 0.1f, 1});
    give(Shape("Label", PrimitiveMesh::Plane, {}, {0, 0, 0}, Vector3(1)), overlay);
    give(Shape("Window", PrimitiveMesh::Box, {}, {1, 0, 0}, Vector3(1)), glass);
    give(Shape("Hedge", PrimitiveMesh::Box, {}, {2, 0, 0}, Vector3(1)), cutout);
    give(Shape("Table", PrimitiveMesh::Box, {}, {3, 0, 0}, Vector3(1)), wood);
    give(Shape("Chair", PrimitiveMesh::Sphere, {}, {4, 0, 0}, Vector3(1)), wood);
    Shape("OwnColour", PrimitiveMesh::Box, {1, 0, 0, 1}, {5, 0, 0}, Vector3(1));

    struct Drawn {
        int queue;
        ShaderProgram program;
        PrimitiveMesh mesh;
        size_t count;
        bool operator==(const Drawn&) const = default;
    };
    auto drawn = [&] {
        Gather();
        std::vector<Drawn> out;
        for (const SceneDrawList::Batch* b : list.Batches())
            out.push_back({b->queue, b->program, b->mesh, b->instances.size()});
        return out;
    };
    const std::vector<Drawn> first{{2000, ShaderProgram::Standard, PrimitiveMesh::Box, 2},
                                   {2000, ShaderProgram::Standard, PrimitiveMesh::Sphere, 1},
                                   {2450, ShaderProgram::Standard, PrimitiveMesh::Box, 1},
                                   {3000, ShaderProgram::Standard, PrimitiveMesh::Box, 1},
                                   {4000, ShaderProgram::Standard, PrimitiveMesh::Plane, 1}};
    EXPECT_EQ(drawn(), first);
    // Unlit keeps the lit program with its lighting off; the material's colour is what is drawn.
    EXPECT_FLOAT_EQ(list.Find(4000, ShaderProgram::Standard, PrimitiveMesh::Plane)->instances[0].model[3], 0.0f);
    EXPECT_FLOAT_EQ(list.Find(2000, ShaderProgram::Standard, PrimitiveMesh::Sphere)->instances[0].color[0], 0.5f);

    // Moving the shared material moves both its renderers; a transparent queue puts them after the glass.
    wood->SetShader(Shader::Diffuse());
    wood->SetRenderQueue(3100);
    const std::vector<Drawn> second{{2000, ShaderProgram::Standard, PrimitiveMesh::Box, 1},
                                    {2450, ShaderProgram::Standard, PrimitiveMesh::Box, 1},
                                    {3000, ShaderProgram::Standard, PrimitiveMesh::Box, 1},
                                    {3100, ShaderProgram::Diffuse, PrimitiveMesh::Box, 1},
                                    {3100, ShaderProgram::Diffuse, PrimitiveMesh::Sphere, 1},
                                    {4000, ShaderProgram::Standard, PrimitiveMesh::Plane, 1}};
    EXPECT_EQ(drawn(), second);

    // The lowest quality draws everything with the cheaper program, the unlit material still unlit.
    list.SetQuality(QualitySettings::Levers(0), Vector3(0.0f));
    Gather();
    for (const SceneDrawList::Batch* b : list.Batches()) EXPECT_EQ(b->program, ShaderProgram::Diffuse);
    ASSERT_NE(list.Find(4000, ShaderProgram::Diffuse, PrimitiveMesh::Plane), nullptr);
    EXPECT_FLOAT_EQ(list.Find(4000, ShaderProgram::Diffuse, PrimitiveMesh::Plane)->instances[0].model[3], 0.0f);
}

}  // namespace
