/*
 * Gives the physics tests a fresh Engine with a PhysicsWorld, helpers that advance it in fixed
 * steps of 1/60 s, and builders for boxes, a floor, bodies and characters. A test builds its scene
 * with the static builders, steps it with Frames or Seconds, then reads transforms, velocities or
 * query results. Gravity is global rather than part of the engine, so a test that changes it holds
 * a GravityGuard for the length of its scope.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

constexpr float kDt = 1.0f / 60.0f;

// Writes down every physics call-back its object receives, as "<kind> <other object>".
class Recorder : public Component {
public:
    std::vector<std::string> events;
    // Holds copies, added in the order of the matching lines in events. Trigger call-backs add
    // nothing here, so the indices of the two vectors agree only while no trigger event has come.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter " + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit " + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit " + c.gameObject->name);
        collisions.push_back(c);
    }
};

// Changes gravity for one test and puts it back.
struct GravityGuard {
    // The initialiser list reads the old gravity before the body replaces it.
    explicit GravityGuard(const Vector3& g) : saved(Physics::gravity()) { Physics::SetGravity(g); }
    ~GravityGuard() { Physics::SetGravity(saved); }
    Vector3 saved;
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine: members are built in order of declaration, and this initialiser
    // already calls into it.
    PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.5 s gives 30.5, so 30
    // frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size,
                           GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        // Parenting comes before SetPosition, so pos is a world position even under a parent.
        if (parent) go->transform().SetParent(&parent->transform(), false);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A 20 x 20 floor whose top is at y = 0.
    static GameObject* Floor() {
        GameObject* f = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        f->isStatic = true;
        return f;
    }
    static Rigidbody* Dynamic(GameObject* go, float mass = 1.0f) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    static Rigidbody* Kinematic(GameObject* go) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return rb;
    }
    // A character the way the game builds one: a kinematic root and a capsule body below it.
    static GameObject* Character(const std::string& name, const Vector3& pos, const std::string& bodyTag) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetPosition(pos);
        Kinematic(root);
        GameObject* body = GameObject::Create(name + "Body");
        body->tag = bodyTag;
        body->transform().SetParent(&root->transform(), false);
        auto* cap = body->AddComponent<CapsuleCollider>();
        // Centre 1 and height 2 make the capsule span y = 0 to 2 above the root, so pos is where
        // the feet stand.
        cap->SetCenter(Vector3(0, 1, 0));
        cap->SetRadius(0.3f);
        cap->SetHeight(2.0f);
        return root;
    }
};

}  // namespace physics_test
