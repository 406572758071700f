/*
 * Checks ray and overlap-sphere queries: which collider is reported, at what distance and with
 * which normal, and how layers, triggers, inactive objects and parent bodies change the answer.
 * Each test puts colliders where the result can be worked out by hand and then queries the world.
 * A newly added collider is found without stepping a frame, while a later move of its transform
 * counts only after SyncTransforms or a frame.
 */
#include "PhysicsFixture.h"
#include "engine/log/Log.h"

namespace physics_test {

using RaycastTest = PhysicsTest;

namespace {

// A row of 1 m boxes along +Z at z = 2, 4, 6, on the given layers.
std::vector<GameObject*> Row(std::initializer_list<int> layers) {
    std::vector<GameObject*> out;
    float z = 2.0f;
    for (int layer : layers) {
        // The name carries the z position, so the boxes are Box2, Box4 and Box6. With the default
        // 1 m size the near faces lie at z = 1.5, 3.5 and 5.5.
        GameObject* go = GameObject::Create("Box" + std::to_string(static_cast<int>(z)));
        go->layer = layer;
        go->transform().SetPosition(Vector3(0, 0, z));
        go->AddComponent<BoxCollider>();
        out.push_back(go);
        z += 2.0f;
    }
    return out;
}

}  // namespace

TEST_F(RaycastTest, NearestHitWithinTheMaskAndDistance) {
    std::vector<GameObject*> row = Row({8, 9, 8});
    struct Case {
        const char* what;
        int mask;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    } cases[] = {
        {"all layers: the nearest", Physics::AllLayers, 100, "Box2", 1.5f},
        {"only layer 9: behind the first", 1 << 9, 100, "Box4", 3.5f},
        {"layer 8 only: the first", 1 << 8, 100, "Box2", 1.5f},
        {"too short", Physics::AllLayers, 1.4f, nullptr, 0},
        {"just long enough", Physics::AllLayers, 1.6f, "Box2", 1.5f},
        {"no layer", 0, 100, nullptr, 0},
        {"endless", Physics::AllLayers, Physics::Infinity, "Box2", 1.5f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The direction is 3 long, yet distances are expected in world units: the face of Box2 is
        // at 1.5, not 0.5. A query that measured in lengths of the direction would fail here.
        const bool got = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 3), c.maxDistance, c.mask, hit);
        ASSERT_EQ(got, c.expected != nullptr) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, c.expected) << c.what;
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>()) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
    }
}

TEST_F(RaycastTest, InactiveObjectsAndTriggersAreSkipped) {
    std::vector<GameObject*> row = Row({0, 0, 0});
    row[0]->SetActive(false);
    // With row[0] inactive and row[1] a trigger, a plain query reaches row[2]. The same ray with
    // QueryTriggerInteraction::Collide stops at row[1].
    row[1]->GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, row[2]);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject, row[1]);

    row[0]->SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, row[0]);
    // The default mask leaves out the ignore-raycast layer.
    row[0]->layer = 2;
    // row[1] is still a trigger, so once the mask drops row[0] the ray goes on to row[2].
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::DefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject, row[2]);
}

TEST_F(RaycastTest, ShapesAndPosesAreHitWhereTheyAre) {
    // Rotated, scaled and offset shapes; each is hit on its true surface.
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition(Vector3(0, 0, 5));
    // Turned by 45 degrees, the unit box points an edge at the ray. Half its diagonal is
    // sqrt(0.5), about 0.707, so the hit comes at about 4.293 instead of 4.5.
    box->transform().SetRotation(math::Euler(0, 45, 0));
    box->AddComponent<BoxCollider>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(10, 0, 5));
    // The scale acts on the radius as well as on the centre: 0.5 becomes 1 and the offset 1
    // becomes 2, which puts the near surface at 5 + 2 - 1 = 6.
    ball->transform().SetLocalScale(Vector3(2.0f));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->SetCenter(Vector3(0, 0, 1));  // 2 units forward after scaling
    GameObject* pill = GameObject::Create("Pill");
    pill->transform().SetPosition(Vector3(20, 0, 5));
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->SetDirection(2);
    // Height counts the round ends: along z the pill reaches from 3.5 to 6.5, with its straight
    // part from 4 to 6. The last ray comes down at z = 6.4, 0.4 past the centre of the cap, where
    // the surface is only sqrt(0.25 - 0.16) = 0.3 high, so the distance is 4.7 rather than 4.5.
    cap->SetHeight(3.0f);

    struct Case {
        Vector3 origin;
        Vector3 dir;
        const char* name;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, "Box", 5.0f - std::sqrt(0.5f)},  // a corner faces us
        {{10, 0, 0}, {0, 0, 1}, "Ball", 5.0f + 2.0f - 1.0f},
        {{20, 0, 0}, {0, 0, 1}, "Pill", 5.0f - 1.5f},
        {{20, 5, 5}, {0, -1, 0}, "Pill", 5.0f - 0.5f},
        {{20, 5, 6.4f}, {0, -1, 0}, "Pill", 5.0f - std::sqrt(0.25f - 0.4f * 0.4f)},  // on the cap
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, 100, Physics::AllLayers, hit)) << c.name;
        EXPECT_EQ(hit.gameObject->name, c.name);
        EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.name;
    }
}

TEST_F(RaycastTest, NormalsFaceTheRayOnEverySide) {
    // A turned box and a ball; rays from six sides meet the face turned towards them.
    GameObject* box = Box("Box", Vector3(0, 0, 0), Vector3(2));
    box->transform().SetRotation(math::Euler(0, 30, 0));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vector3(10, 0, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(1.0f);
    const Vector3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const Quaternion turn = box->transform().rotation();
    for (const Vector3& d : dirs) {
        RaycastHit hit;
        // Turning the world axis with the box keeps the ray at right angles to a face. It starts 5
        // from the centre and the face is 1 from it, hence the distance of 4.
        const Vector3 along = turn * d;  // square onto one face of the turned box
        ASSERT_TRUE(Physics::Raycast(-along * 5.0f, along, 10, Physics::AllLayers, hit));
        // A dot product of 1 between unit vectors means the normal points straight back along the
        // ray. This one check serves all six directions, whatever the turn of the box.
        EXPECT_NEAR(glm::dot(hit.normal, -along), 1.0f, 1e-4f) << d.x << d.y << d.z;
        EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
        ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, 0) - d * 5.0f, d, 10, Physics::AllLayers, hit));
        EXPECT_NEAR(glm::dot(hit.normal, -d), 1.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    }
}

TEST_F(RaycastTest, ARayStartingInsideAColliderPassesThroughIt) {
    GameObject* wall = Box("Wall", Vector3(0, 0, 3), Vector3(1));
    GameObject* self = GameObject::Create("Self");
    // The origin lies inside both this sphere and the small box below, so two colliders have to be
    // passed before the wall's face at z = 2.5 is met.
    self->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* inside = Box("Inside", Vector3(0, 0, 0), Vector3(0.4f));
    (void)inside;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, wall);
    // A zero vector cannot be normalised. The query has to answer with a plain miss, even though
    // the origin is inside two colliders.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0.0f), 100, Physics::AllLayers, hit));  // no direction
}

TEST_F(RaycastTest, MeshCollidersAreHitFromTheFrontOnly) {
    // A 2 x 2 quad at z = 4 facing -Z (clockwise from the front).
    GameObject* quad = GameObject::Create("Quad");
    quad->transform().SetPosition(Vector3(0, 0, 4));
    auto* mesh = quad->AddComponent<MeshCollider>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    // Both triangles run in the same sense round the quad. Swapping two indices of one would turn
    // it to face +Z, and rays from the front would pass through it.
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // The point (0.5, 0.5) lies on the diagonal shared by the two triangles, so this also shows
    // that rays do not slip through the seam.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0.5f, 0), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    // From z = 8 the ray meets the same spot from behind, 4 away, and must not report it. The next
    // ray comes from the front but at x = 1.5, past the edge at x = 1.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 0.5f, 8), Vector3(0, 0, -1), 100, Physics::AllLayers, hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 0.5f, 0), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
}

TEST_F(RaycastTest, BadMeshTrianglesAreLeftOutWithAnError) {
    auto sink = std::make_shared<MemorySink>();
    // Logging is global, so the earlier setting is kept and put back for the tests that follow.
    const bool wasOn = Log::Enabled();
    Log::SetEnabled(true);
    Log::AddSink(sink);
    GameObject* quad = GameObject::Create("Broken");
    quad->transform().SetPosition(Vector3(0, 0, 4));
    auto* mesh = quad->AddComponent<MeshCollider>();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
    // There are three vertices, so 7 is out of range. Only the second triangle is dropped; the
    // first still has to work.
    mesh->SetIndices({0, 1, 2, 0, 2, 7});
    RaycastHit hit;
    // (-0.5, 0.5) lies in the good triangle. An EXPECT is used because a failed ASSERT would
    // return from the test before the sink is removed and the log setting restored.
    EXPECT_TRUE(Physics::Raycast(Vector3(-0.5f, 0.5f, 0), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    Log::RemoveSink(sink);
    Log::SetEnabled(wasOn);
    // The error must name the object and give the valid index range, which is 0..2 for three
    // vertices.
    bool named = false;
    for (const auto& line : sink->Lines())
        if (line.text.find("'Broken'") != std::string::npos && line.text.find("0..2") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

TEST_F(RaycastTest, QueriesSeePosesOfTheLastStepUntilSynced) {
    GameObject* box = Box("Door", Vector3(0, 0, 3), Vector3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));  // new: taken in
    // The ray below still hits, because the world holds the box at its old place until
    // SyncTransforms carries the move over.
    box->transform().SetPosition(Vector3(5, 0, 3));
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    box->transform().SetPosition(Vector3(0, 0, 3));
    // A frame takes moved transforms over by itself, so no SyncTransforms is needed before the
    // next query.
    engine.Frame(kDt);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
}

TEST_F(RaycastTest, ChildCollidersOfABodyKeepTheirOwnLayers) {
    GameObject* root = GameObject::Create("Hider");
    root->transform().SetPosition(Vector3(0, 0, 5));
    Kinematic(root);
    GameObject* front = Box("Prop", Vector3(0, 0, 4), Vector3(1), root);
    front->layer = 10;
    GameObject* back = Box("Body", Vector3(0, 0, 6), Vector3(1), root);
    back->layer = 11;
    RaycastHit hit;
    // The mask holds only layer 11, so the ray goes through the prop in front on layer 10. Layers
    // are therefore judged for each child collider, not once for the body.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, 1 << 11, hit));
    EXPECT_EQ(hit.gameObject, back);
    // The hit names two objects: gameObject is the child that owns the collider, while rigidbody
    // and transform belong to the root that carries the body.
    EXPECT_EQ(hit.rigidbody, root->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, &root->transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), 100, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, front);
}

TEST_F(RaycastTest, OverlapSphereFindsWhatItTouches) {
    std::vector<GameObject*> row = Row({0, 0, 3});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    // The sphere reaches from z = 2.4 to 3.6 and so touches the faces at 2.5 and 3.5. With radius
    // 0.4 it ends at 2.6 and 3.4, inside the gap. The vectors are compared in order, so Box2 has
    // to come before Box4.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 3), 0.6f)), (std::vector<std::string>{"Box2", "Box4"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 3), 0.4f)), (std::vector<std::string>{}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 5), 10.0f, 1 << 3)), (std::vector<std::string>{"Box6"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 2), 0.1f)), (std::vector<std::string>{"Box2"}));  // inside
}

}  // namespace physics_test
