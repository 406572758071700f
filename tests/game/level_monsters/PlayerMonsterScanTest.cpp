#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level_hiders/HideLevelScene.h"

using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Child(GameObject& parent, const std::string& name, const Vector3& local) {
    GameObject* go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    go->transform().SetLocalPosition(local);
    return go;
}

// A player-controlled monster whose scan ray leaves 1 m above its feet straight ahead, with the
// grab point off to the side, out of the ray's way.
std::shared_ptr<engine::Template> Scanner() {
    return std::make_shared<engine::Template>("Scanner", [](GameObject& root) {
        GameObject* eye = Child(root, "Eye", Vector3(0, 1.5f, -1));
        auto* cam = eye->AddComponent<engine::Camera>();
        GameObject* scan = Child(root, "ScanPoint", Vector3(0, 1, 0));
        GameObject* hand = Child(root, "Hand", Vector3(1.5f, 1.2f, 0.5f));
        auto* m = root.AddComponent<PlayerMonsterAI>();
        m->RaycastPoint = scan;
        m->GrabObjectParent = hand;
        m->m_camera = cam;
        m->hitLayers = engine::Physics::DefaultRaycastLayers;
        m->CustomForce = Vector3(0, 0.5f, 1);
    });
}

Vector3 OnCircle(float yawDeg, float distance = 4.0f, float height = 1.0f) {
    const float a = glm::radians(yawDeg);
    return Vector3(distance * std::sin(a), height, distance * std::cos(a));
}

}  // namespace

// The hunt of the monster role: the player's monster stands at the origin and the player turns it
// (as its drags do) towards props placed around it 4 m away.
class PlayerMonsterScanTest : public HideLevelTest {
protected:
    // Aims: props at 0, 30 and 60 degrees, an unmarked box at -30, nothing at -120; hiders go at 90 to 180.
    static constexpr float kProp1 = 0, kProp2 = 30, kProp3 = 60, kPlain = -30, kNothing = -120;

    GamePlayHandler* director = nullptr;
    PlayerMonsterAI* monster = nullptr;
    std::vector<PropsManager*> props;

    static PropsManager* Prop(const std::string& name, AllProps kind, float yawDeg) {
        GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(OnCircle(yawDeg));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f));
        auto* pm = go->AddComponent<PropsManager>();
        pm->_PropsID = kind;
        pm->_PropsType = PropsType::DummyProps;
        return pm;
    }
    // An AI hider hidden as its prop, the prop being what the ray meets.
    AIManager* Hidden(const std::string& name, float yawDeg) {
        GameObject* root = engine::GameObject::Create(name);
        root->transform().SetPosition(OnCircle(yawDeg, 4.0f, 0.0f));
        auto* ai = root->AddComponent<AIManager>();
        ai->AIPlayerModel = Child(*root, "Body", Vector3(0));
        ai->AIPlayerFace = Child(*root, "Face", Vector3(0, 1.6f, 0));
        GameObject* shape = Child(*root, "Vase", Vector3(0, 1, 0));
        shape->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f));
        auto* pm = shape->AddComponent<PropsManager>();
        pm->_PropsID = AllProps::Vase;
        pm->_PropsType = PropsType::AIProps;
        ai->PropsList.resize(AllPropsCount);
        ai->PropsList[static_cast<size_t>(AllProps::Vase)] = shape;
        ai->PropType = AllProps::Vase;
        ai->AssignAIID(name);
        ai->IDPhoto = "Face_" + name;
        ai->EnableRandomProp(true);
        AddRecord(*director, name);
        return ai;
    }

    // The game's own monster template on a floor, with the level's UI and an idle director; under a
    // parent object, as the game keeps its monsters, when asked.
    PlayerMonsterAI* GameMonster(const std::string& name, bool underAParent = false) {
        PlayerMonsterAI* pm = nullptr;
        Load([&](engine::Scene&) {
            Sounds();
            Floor();
            director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
            GiveLevels(*director);
            director->SetEnabled(false);
            LevelUI();
            GameObject* parent = underAParent ? engine::GameObject::Create("Monsters") : nullptr;
            pm = engine::Object::Instantiate(*LoadTemplate("PlayerMonsters/" + name), parent)
                     ->GetComponent<PlayerMonsterAI>();
        });
        return pm;
    }

    void Build(const std::function<void()>& more = {}) {
        Load([&](engine::Scene&) {
            Sounds();
            director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
            GiveLevels(*director);
            director->SetEnabled(false);
            props = {Prop("Teapot", AllProps::Teapot, kProp1), Prop("Toaster", AllProps::Toaster, kProp2),
                     Prop("Pan", AllProps::Pan, kProp3)};
            GameObject* plain = engine::GameObject::Create("Cupboard");
            plain->transform().SetPosition(OnCircle(kPlain));
            plain->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f));
            LevelUI();
            if (more) more();
            monster = engine::Object::Instantiate(*Scanner())->GetComponent<PlayerMonsterAI>();
        });
        UIManager::Instance()->ScanUI();  // as the director does when the monster comes in
        // The hunt starts looking at nothing; every Aim below is the player turning the monster.
        Aim(kNothing);
        Frames(1);
    }
    void Aim(float yawDeg) { monster->transform().SetEulerAngles(Vector3(0, yawDeg, 0)); }
    float Gauge() {
        auto* image = UIObject("ScanPanel/ScanImage")->GetComponent<engine::Image>();
        return image ? image->fillAmount() : -1.0f;
    }
    size_t Grabs() { return Played(ClipType::ObjectGrab); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

// Resting on a collider without a prop identity holds the gauge where it was; hitting nothing
// empties it, and then a full second is needed again.
TEST_F(PlayerMonsterScanTest, UnmarkedColliderFreezesTheGaugeNothingEmptiesIt) {
    Build();
    Aim(kProp1);
    Frames(30);
    EXPECT_NEAR(Gauge(), 0.5f, 0.02f);
    Aim(kPlain);
    Frames(60);
    EXPECT_NEAR(Gauge(), 0.5f, 0.02f) << "frozen, neither growing nor emptied";
    EXPECT_NEAR(monster->ScanTimer, 0.5f, 0.02f);
    EXPECT_EQ(Grabs(), 0u);
    Aim(kProp1);
    EXPECT_NEAR(SecondsUntil([&] { return Grabs() == 1; }, 2.0f), 0.5f, 2.5f * kFrame) << "the time gathered counts";
    EXPECT_EQ(monster->ScannedProp.Get(), props[0]);

    Build();
    Aim(kProp2);
    Frames(30);
    Aim(kNothing);
    Frames(1);
    EXPECT_FLOAT_EQ(Gauge(), 0.0f);
    EXPECT_FLOAT_EQ(monster->ScanTimer, 0.0f);
    Aim(kProp2);
    EXPECT_NEAR(SecondsUntil([&] { return Grabs() == 1; }, 2.0f), 1.0f, 2.5f * kFrame);
    EXPECT_GE(Logged("Hit object with PropsManager: Toaster"), 60u);
    EXPECT_EQ(Logged("Hit object with PropsManager: Cupboard"), 0u);
}

// Each prop is scanned from an empty gauge: glancing over one prop and straight onto the next
// gathers nothing for the second.
TEST_F(PlayerMonsterScanTest, EachPropIsScannedFromAnEmptyGauge) {
    Build();
    Aim(kProp1);
    Frames(30);
    Aim(kProp2);
    EXPECT_NEAR(SecondsUntil([&] { return Grabs() == 1; }, 2.0f), 1.0f, 2.5f * kFrame);
    ASSERT_TRUE(RunUntil([&] { return props[1]->transform().parent() != nullptr; }, 1.5f));
    EXPECT_EQ(props[1]->transform().parent(), &monster->GrabObjectParent->transform());
    EXPECT_EQ(props[0]->transform().parent(), nullptr);
}

// A scene prop takes 3.75 s from the grab to the end of its sequence, with the gauge empty and
// scanning blocked throughout. Then only a prop the aim is put on is scanned: an aim that rests
// where the thrown prop stood scans nothing, one turned onto the next prop scans it in a second.
TEST_F(PlayerMonsterScanTest, AfterAScanTheAimMustBePutOnTheNextProp) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "turned onto the next prop" : "aim left resting");
        Build();
        props[0]->transform().SetPosition(OnCircle(kProp1, 3.0f));
        Prop("Behind", AllProps::Toaster, kProp1);  // shows once the first prop is gone
        Aim(kProp1);
        ASSERT_TRUE(RunUntil([&] { return Grabs() == 1; }, 2.0f));
        EXPECT_TRUE(monster->isScanned);
        EXPECT_FALSE(monster->canScan);
        if (turn) Aim(kProp2);
        bool gaugeStayedEmpty = true;
        const float again = SecondsUntil(
            [&] {
                if (Grabs() == 1 && Gauge() != 0.0f && monster->isScanned) gaugeStayedEmpty = false;
                return Grabs() == 2;
            },
            8.0f);
        EXPECT_TRUE(gaugeStayedEmpty);
        if (turn)
            EXPECT_NEAR(again, 4.75f, 2.5f * kFrame);
        else
            EXPECT_LT(again, 0.0f) << "nothing is scanned without moving the aim";
        EXPECT_NE(props[0]->transform().parent(), &monster->GrabObjectParent->transform()) << "thrown away";
    }
}

// A scanned scene prop is let go 1.75 s into the grab with an impulse of 20 along CustomForce
// (none when CustomForce is no direction) and lands wherever it falls, out of the hand.
TEST_F(PlayerMonsterScanTest, ScenePropIsThrownAlongCustomForce) {
    struct Case {
        const char* name;
        Vector3 force;
        Vector3 velocity;  // right after the release, on a 1 kg prop
    };
    const Case cases[] = {
        {"forward and up", Vector3(0, 0.5f, 1), 20.0f * glm::normalize(Vector3(0, 0.5f, 1))},
        {"long vector", Vector3(0, 0, 7), Vector3(0, 0, 20)},
        {"no direction", Vector3(0, 0.000001f, 0), Vector3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        monster->CustomForce = c.force;
        auto* body = props[0]->gameObject().AddComponent<engine::Rigidbody>();
        body->isKinematic = true;  // stands where it was put until thrown
        Aim(kProp1);
        ASSERT_TRUE(RunUntil([&] { return Grabs() == 1; }, 2.0f));
        const float released =
            SecondsUntil([&] { return !body->isKinematic && props[0]->transform().parent() == nullptr; }, 3.0f);
        EXPECT_NEAR(released, 1.75f, 2.5f * kFrame);
        EXPECT_TRUE(body->useGravity);
        Aim(kNothing);
        Frames(2);
        const Vector3 v = body->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 0.5f);
        EXPECT_NEAR(v.z, c.velocity.z, 0.5f);
        EXPECT_NEAR(v.y, c.velocity.y, 0.8f) << "gravity takes a little off";
    }
}

// Each AI hider scanned is eaten and marked on the board and on its indicator; the third catch
// opens the end panel as won 1.5 s later, after which the monster scans no more.
TEST_F(PlayerMonsterScanTest, TheThirdCatchWins) {
    std::vector<AIManager*> hiders;
    Build([&] {
        for (const char* name : {"Ann", "Bob", "Cid", "Dan"})
            hiders.push_back(Hidden(name, 90.0f + 30.0f * static_cast<float>(hiders.size())));
    });
    const float aims[] = {90, 120, 150, 180};
    auto indicator = [&](int i) {
        return UIObject("ScanPanel/CaughtBar/Caught" + std::to_string(i))->GetComponent<engine::Image>()->sprite;
    };
    UIManager& ui = *UIManager::Instance();
    ASSERT_NE(indicator(1), ui.CaughtSprite);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(hiders[static_cast<size_t>(i)]->AI_ID);
        engine::Ref<GameObject> hider(&hiders[static_cast<size_t>(i)]->gameObject());
        Aim(aims[i]);
        ASSERT_TRUE(RunUntil([&] { return Grabs() == static_cast<size_t>(i + 1); }, 5.0f));
        EXPECT_EQ(monster->CaughtCount, i + 1);
        Run(0.8f);
        EXPECT_EQ(hider->transform().parent(), &monster->GrabObjectParent->transform());
        EXPECT_TRUE(hiders[static_cast<size_t>(i)]->AIPlayerModel->activeSelf()) << "its body shows in the hand";
        EXPECT_TRUE(Caught(*director, hiders[static_cast<size_t>(i)]->AI_ID));
        EXPECT_EQ(TextOf("DiscoveredPanel/DiscoveredText"), hiders[static_cast<size_t>(i)]->AI_ID + "\nEliminated");
        Aim(kNothing);
        Run(1.3f);
        EXPECT_FALSE(hider) << "eaten";
        EXPECT_EQ(indicator(i + 1), ui.CaughtSprite);
        if (i < 2) {
            Run(5.0f);
            EXPECT_FALSE(Shown("GameEndScreen")) << "two catches do not win";
        }
    }
    // The third indicator was marked 2 s into the last grab, 0.1 s ago; the panel follows 1.5 s after.
    EXPECT_NEAR(SecondsUntil([&] { return Shown("GameEndScreen"); }, 3.0f), 1.4f, 2.5f * kFrame);
    EXPECT_EQ(EndTitle(), "Round Won");
    EXPECT_FALSE(Caught(*director, "Dan"));

    Run(3.0f);
    Aim(aims[3]);
    Run(3.0f);
    EXPECT_EQ(Grabs(), 3u) << "the hunt is over once the end panel is open";
    EXPECT_FALSE(Caught(*director, "Dan"));
}

// In the Lawn the monster's camera moves 2.5 m further back, keeping its place beside the monster,
// and the scan point takes the camera's place and view; in the Kitchen both stay where the template
// puts them. Either way the camera gets the director's field of view.
TEST_F(PlayerMonsterScanTest, CameraSetUpPerMode) {
    for (GameModes mode : {GameModes::Kitchen, GameModes::Lawn}) {
        SCOPED_TRACE(mode == GameModes::Lawn ? "Lawn" : "Kitchen");
        ForgetRecords();
        GameData::Instance().SelectedMode = mode;
        PlayerMonsterAI* pm = nullptr;
        Load([&](engine::Scene&) {
            pm = engine::Object::Instantiate(*LoadTemplate("PlayerMonsters/Huggy"))->GetComponent<PlayerMonsterAI>();
        });
        ASSERT_NE(pm, nullptr);
        engine::Transform& cam = pm->m_camera->transform();
        const Vector3 placed = cam.localPosition();
        const Vector3 scanPlaced = pm->RaycastPoint->transform().localPosition();

        pm->CameraSettings(105);
        EXPECT_FLOAT_EQ(pm->m_camera->fieldOfView, 105.0f);
        const Vector3 want = mode == GameModes::Lawn ? Vector3(placed.x, placed.y, placed.z - 2.5f) : placed;
        EXPECT_LT(glm::distance(cam.localPosition(), want), 1e-5f);
        const Vector3 scanWant = mode == GameModes::Lawn ? want : scanPlaced;
        EXPECT_LT(glm::distance(pm->RaycastPoint->transform().localPosition(), scanWant), 1e-5f);
        EXPECT_GT(std::abs(cam.localPosition().x), 0.9f) << "beside the monster, not behind it";
        // What the crosshair (the middle of the view) is on is what the scan ray meets.
        const Vector3 rayDir = pm->RaycastPoint->transform().forward(), viewDir = cam.forward();
        EXPECT_GT(glm::dot(glm::normalize(rayDir), glm::normalize(viewDir)), 0.9999f);
        EXPECT_LT(glm::distance(pm->RaycastPoint->transform().position(), cam.position()), 1e-4f);
    }
}

// The game's own monster and hider: a hider hidden as its prop right where the crosshair rests when
// the hunt begins is not caught while the aim stays still; put on it, the aim scans and catches it.
TEST_F(PlayerMonsterScanTest, TheGamesMonsterCatchesOnlyWhereTheAimIsPut) {
    AIManager* hider = nullptr;
    PlayerMonsterAI* pm = GameMonster("Huggy");
    ASSERT_NE(pm, nullptr);
    UIManager::Instance()->ScanUI();
    const engine::Transform& scan = pm->RaycastPoint->transform();
    const Vector3 o = scan.position(), d = glm::normalize(scan.forward());
    ASSERT_LT(d.y, 0.0f) << "the scan ray looks down at the floor";
    const float t = (0.15f - o.y) / d.y;
    ASSERT_LT(t, pm->maxRaycastDistance);
    const Vector3 spot = o + t * d;
    hider = AIHider("Ann", AllProps::Pot, Vector3(spot.x, 0, spot.z));
    AddRecord(*director, "Ann");
    ASSERT_NE(hider, nullptr);
    Run(5.0f);
    EXPECT_EQ(Gauge(), 0.0f);
    EXPECT_EQ(Grabs(), 0u) << "the aim never moved";

    pm->transform().SetEulerAngles(Vector3(0, 40, 0));
    Run(0.2f);
    pm->transform().SetEulerAngles(Vector3(0, 0, 0));
    Run(0.5f);
    EXPECT_GT(Gauge(), 0.3f) << "the ray did not reach the hider's prop";
    ASSERT_TRUE(RunUntil([&] { return Grabs() == 1; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return Caught(*director, "Ann"); }, 2.0f));
}

// The eye stands over the monster's shoulder; turned or tilted near the Kitchen island it would sink
// into it. It stops short of static scenery between the monster and its place, the scan point with
// it, and stays in its place when only a prop is there.
TEST_F(PlayerMonsterScanTest, TheEyeKeepsOutOfFurniture) {
    for (bool scenery : {true, false}) {
        SCOPED_TRACE(scenery ? "a counter where the eye would be" : "a prop where the eye would be");
        PlayerMonsterAI* pm = nullptr;
        Vector3 home{0.0f};
        Load([&](engine::Scene&) {
            Floor();
            pm = engine::Object::Instantiate(*LoadTemplate("PlayerMonsters/Huggy"))->GetComponent<PlayerMonsterAI>();
            home = pm->m_camera->transform().position();
            engine::GameObject* thing = engine::GameObject::Create("Thing");
            thing->transform().SetPosition(home);
            thing->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.5f, 1.5f, 1.5f));
            thing->isStatic = scenery;
            if (!scenery) thing->AddComponent<engine::Rigidbody>()->isKinematic = true;
        });
        ASSERT_NE(pm, nullptr);
        Run(0.1f);
        const Vector3 eye = pm->m_camera->transform().position();
        const Vector3 off = glm::abs(eye - home);
        if (scenery) {
            EXPECT_GT(std::max({off.x, off.y, off.z}), 0.75f) << "the eye is inside the counter";
        } else {
            EXPECT_LT(glm::distance(eye, home), 1e-4f) << "a prop pushed the eye";
        }
        EXPECT_LT(glm::distance(pm->RaycastPoint->transform().position(), eye), 1e-4f)
            << "the scan ray leaves from somewhere else than the view";
    }
}

// Every monster of the game holds a caught hider up the way a person expects: upright, facing the
// monster, its feet above the floor, while the arm reaches, chomps and lowers; a scene prop hangs
// as it stood until it is thrown.
TEST_F(PlayerMonsterScanTest, WhatTheMonsterHoldsStaysUpright) {
    for (const char* name : {"Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"}) {
        for (bool hider : {true, false}) {
            SCOPED_TRACE(testing::Message() << name << (hider ? ", a hider" : ", a scene prop"));
            PlayerMonsterAI* pm = GameMonster(name, true);
            ASSERT_NE(pm, nullptr);
            UIManager::Instance()->ScanUI();
            const engine::Transform& scan = pm->RaycastPoint->transform();
            const Vector3 o = scan.position(), d = glm::normalize(scan.forward());
            const Vector3 spot = o + ((0.15f - o.y) / d.y) * d;
            GameObject* held = nullptr;
            if (hider) {
                AIManager* ai = AIHider("Ann", AllProps::Pot, Vector3(spot.x, 0, spot.z));
                AddRecord(*director, "Ann");
                held = &ai->gameObject();
            } else {
                held = &SceneProp(AllProps::Pot, Vector3(spot.x, 0, spot.z))->gameObject();
                held->GetComponent<engine::Rigidbody>()->isKinematic = true;
                held->transform().SetRotation(engine::math::Euler(0, 30, 0));
            }
            const engine::Quaternion asItSat = held->transform().rotation();
            engine::Ref<GameObject> watched(held);
            pm->transform().SetEulerAngles(Vector3(0, 40, 0));  // the aim is put on it, not left on it
            Run(0.2f);
            pm->transform().SetEulerAngles(Vector3(0, 0, 0));
            ASSERT_TRUE(RunUntil([&] { return held->transform().parent() != nullptr; }, 3.0f)) << "never grabbed";
            int frames = 0;
            while (watched && held->transform().parent() != nullptr && frames < 60 * 4) {
                if (frames == 20) pm->transform().SetEulerAngles(Vector3(0, 90, 0));  // the player turns it
                engine.Frame(kFrame);
                if (!watched || held->transform().parent() == nullptr) break;
                ++frames;
                const engine::Transform& t = held->transform();
                if (hider) {
                    ASSERT_GT(glm::dot(t.up(), Vector3(0, 1, 0)), 0.999f) << "tilted after " << frames << " frames";
                    ASSERT_LT(glm::dot(t.forward(), pm->transform().forward()), -0.999f) << "not facing the monster";
                    ASSERT_GE(t.position().y, 0.0f) << "its feet in the floor after " << frames << " frames";
                } else {
                    const engine::Quaternion turned = engine::math::Euler(0, frames > 20 ? 90.0f : 0.0f, 0) * asItSat;
                    ASSERT_GT(std::abs(glm::dot(t.rotation(), turned)), 0.9999f) << "turned after " << frames << " frames";
                }
            }
            EXPECT_GT(frames, 30) << "held for less than half a second";
        }
    }
}
