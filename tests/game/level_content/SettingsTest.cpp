#include <gtest/gtest.h>

#include <optional>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Captions.h"
#include "engine/ui/Joystick.h"
#include "engine/store/PlayerPrefs.h"
#include "game/level/AITargetManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/HidingAdvice.h"
#include "game/level/LevelRegistration.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"
#include "game/level/UIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/ShellRegistration.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Setting {
    const char* scene;
    std::vector<std::string> props;  // the prop kinds the setting draws from
    // Where a thrown prop may come to rest: the floor's boxes (x, z from min to max).
    std::vector<std::pair<Vector2, Vector2>> floor;
};

std::vector<std::string> Names(int from, int to) {
    static const char* all[] = {"Apple",    "Book",       "Bottle",   "Cake",        "Donuts",  "Glass",   "IceCream",
                                "Knife",    "Pan",        "Pot",      "Sandwich",    "Teapot",  "Toaster", "TrashBag",
                                "Vase",     "BasketBall", "Bone",     "CheeseStack", "Chicken", "Coke",    "DogBowl",
                                "DuckTube", "FootBall",   "HoseReel", "HotDog",      "Plant",   "Pumpkin", "SaucesBox",
                                "Teddy",    "Tomato",     "Towel",    "Tube",        "WaterCan"};
    return std::vector<std::string>(all + from, all + to + 1);
}

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.scene;
}

// The real content folder, every engine system a level runs with, and the setting loaded.
class SettingScene : public ::testing::TestWithParam<Setting> {
protected:
    SettingScene() {
        RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterShellComponents();
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavMeshSystem>();
        engine.AddSystem<UISystem>();
        Resources::SetRoot(BLENDIN_CONTENT_DIR);
        SceneManager::SetBuildList({GetParam().scene});
        ContentLoader::Install();
        engine.LoadSceneNow(0);
        engine.Frame(1.0f / 60);
    }
    GameObject& Get(const std::string& path) {
        const auto slash = path.find('/');
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return *root;
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return t->gameObject();
        }
        ADD_FAILURE() << GetParam().scene << " has no " << path;
        static GameObject* none = GameObject::Create("missing");
        return *none;
    }
    std::vector<GameObject*> Children(const std::string& path) {
        std::vector<GameObject*> out;
        for (Transform* t : Get(path).transform().Children()) out.push_back(&t->gameObject());
        return out;
    }
    std::vector<BoxCollider*> Regions() {
        std::vector<BoxCollider*> out;
        for (GameObject* r : Children("Regions")) {
            EXPECT_EQ(r->tag, "Region") << r->name;
            auto* box = r->GetComponent<BoxCollider>();
            EXPECT_TRUE(box && box->isTrigger()) << r->name << " needs a trigger volume";
            if (box) out.push_back(box);
        }
        return out;
    }
    static bool Inside(const BoxCollider& volume, const Vector3& p) {
        const Bounds b = volume.bounds();
        return p.x >= b.min().x && p.x <= b.max().x && p.z >= b.min().z && p.z <= b.max().z;
    }
    static bool Walkable(const Vector3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, 0.3f, hit) && std::abs(hit.position.y - p.y) < 0.2f;
    }
    static bool Reachable(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, path) && path.status == NavMeshPathStatus::PathComplete;
    }

    Engine engine;
};

TEST_P(SettingScene, RegionsHoldTheSettingsPropsAndTheMonsterTargets) {
    const std::vector<std::string> kinds = GetParam().props;
    std::set<std::string> used;
    const auto regions = Regions();
    EXPECT_GE(regions.size(), 5u);
    for (BoxCollider* r : regions) {
        int props = 0;
        for (Transform* t : r->transform().Children()) {
            std::string kind = t->gameObject().name;
            while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) kind.pop_back();
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end())
                << r->gameObject().name << " holds " << t->gameObject().name << ", not one of this setting's props";
            used.insert(kind);
            ++props;
        }
        EXPECT_GE(props, 4) << r->gameObject().name;
    }
    EXPECT_EQ(used.size(), kinds.size()) << "every prop kind of the setting stands somewhere";

    const auto targets = Children("MonsterTargets");
    ASSERT_EQ(targets.size(), 8u);
    std::set<GameObject*> visited;
    for (GameObject* t : targets) {
        const Vector3 p = t->transform().position();
        bool inRegion = false;
        for (BoxCollider* r : regions)
            if (Inside(*r, p)) {
                inRegion = true;
                visited.insert(&r->gameObject());
            }
        EXPECT_TRUE(inRegion) << t->name << " lies in no props region";
        // A stop on a hiding place puts the monster's body inside the prop hidden there.
        for (GameObject* w : Children("Waypoints"))
            if (w->name.str().rfind("Hide", 0) == 0) {
                const Vector3 h = w->transform().position();
                EXPECT_GE(glm::distance(Vector3(p.x, 0, p.z), Vector3(h.x, 0, h.z)), 1.0f)
                    << t->name << " stands on " << w->name;
            }
    }
    EXPECT_EQ(visited.size(), regions.size()) << "every region is a possible stop of the monster";
}

// The navigation mesh carries every walk of the level: hiders from their spawn points to each waypoint,
// the monster from outside the entry door to each of its targets.
TEST_P(SettingScene, EveryWalkOfTheLevelIsOnTheNavigationMesh) {
    const Vector3 monster = Get("MonsterSpawnPoint").transform().position();
    EXPECT_TRUE(Walkable(monster));
    for (GameObject* t : Children("MonsterTargets")) {
        EXPECT_TRUE(Walkable(t->transform().position())) << t->name;
        EXPECT_TRUE(Reachable(monster, t->transform().position())) << "the monster cannot reach " << t->name;
    }
    const auto spawns = Children("AISpawnPoints");
    ASSERT_EQ(spawns.size(), 8u);
    const auto waypoints = Children("Waypoints");
    int hides = 0;
    for (GameObject* w : waypoints) hides += w->name.str().rfind("Hide", 0) == 0;
    EXPECT_GE(hides, 8);
    for (GameObject* s : spawns) {
        EXPECT_TRUE(Walkable(s->transform().position())) << s->name;
        for (GameObject* w : waypoints)
            EXPECT_TRUE(Reachable(s->transform().position(), w->transform().position()))
                << s->name << " cannot reach " << w->name;
    }
    EXPECT_TRUE(Walkable(Get("PlayerSpawnPoint").transform().position()));
}

TEST_P(SettingScene, EntryDoorStaysShutUntilItsAnimatorIsEnabled) {
    GameObject& door = Get("EntryDoor");
    auto* animator = door.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->enabled());
    Transform* hinge = door.transform().Find("Hinge");
    ASSERT_NE(hinge, nullptr);
    const Quaternion shut = hinge->localRotation();
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_LT(math::Angle(shut, hinge->localRotation()), 0.01f);
    animator->SetEnabled(true);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
    EXPECT_GT(math::Angle(shut, hinge->localRotation()), 80.0f);
}

// The open door swings away from the camera that watches the hunt: the monster coming in through
// the doorway is seen, not hidden behind the door's leaf.
TEST_P(SettingScene, TheOpenDoorDoesNotHideTheMonsterComingIn) {
    GameObject& door = Get("EntryDoor");
    door.GetComponent<Animator>()->SetEnabled(true);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
    const Transform& spawn = Get("MonsterSpawnPoint").transform();
    const Vector3 eye = Get("MonsterCameraTarget").transform().position();
    for (float in : {0.0f, 0.6f, 1.2f}) {  // in the doorway and the first steps into the setting
        Vector3 at = door.transform().position() + in * glm::normalize(Vector3(spawn.forward().x, 0, spawn.forward().z));
        at.y = 1.2f;
        const Vector3 way = at - eye;
        RaycastHit hit;
        if (Physics::Raycast(eye, way / glm::length(way), glm::length(way) - 0.6f, Physics::DefaultRaycastLayers, hit)) {
            EXPECT_FALSE(hit.gameObject && hit.gameObject->transform().IsChildOf(door.transform()))
                << "the door's " << hit.gameObject->name << " hides the monster " << in << " m in";
        }
    }
}

// A level started on its own (a --scene run) brings its own sound player, so its sounds play and
// their captions show; in a game started from the splash the splash's one is kept and this one goes.
TEST_P(SettingScene, ALevelStartedOnItsOwnHasItsSoundsAndTheirCaptions) {
    AudioManager* sound = AudioManager::Instance.Get();
    ASSERT_NE(sound, nullptr);
    GameSettings::Current().Captions = true;
    sound->PlaySFXOneShot(ClipType::DoorOpen);
    EXPECT_EQ(Captions::Showing(), std::vector<std::string>{"[Door creaks open]"});
    GameSettings::Current() = GameSettings{};

    engine.LoadSceneNow(0);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(AudioManager::Instance.Get(), sound) << "the first sound player stays";
    EXPECT_EQ(Engine::Get().FindObjectsOfType<AudioManager>().size(), 1u);
}

// Where the hunt is watched from, every stop of the monster is in plain sight: the line to its chest
// meets no piece of the setting on the way (the props it inspects there aside), and the camera itself
// stands in the clear, as its flight's end must.
TEST_P(SettingScene, TheHuntCameraSeesEveryStopOfTheMonster) {
    const Vector3 eye = Get("MonsterCameraTarget").transform().position();
    EXPECT_TRUE(Physics::OverlapSphere(eye, 0.3f).empty()) << "the hunt camera stands inside something";
    for (GameObject* t : Children("MonsterTargets")) {
        const Vector3 chest = t->transform().position() + Vector3(0, 1.2f, 0);
        const Vector3 way = chest - eye;
        const float before = glm::length(way) - 1.5f;
        float from = 0.0f;
        RaycastHit hit;
        while (from < before && Physics::Raycast(eye + way / glm::length(way) * from, way / glm::length(way),
                                                 before - from, Physics::DefaultRaycastLayers, hit)) {
            const bool scenery = !hit.rigidbody && hit.gameObject && hit.gameObject->isStatic;
            EXPECT_FALSE(scenery) << "the view of " << t->name << " is blocked by " << hit.gameObject->name << " "
                                  << from + hit.distance << " m from the camera";
            if (scenery) break;
            from += hit.distance + 0.01f;
        }
    }
}

// Nor does anything of the setting stand just before the camera, between it and the stops, where it
// would fill the view (a fence or a swing frame at the bottom of the picture).
TEST_P(SettingScene, NothingOfTheSettingStandsJustBeforeTheHuntCamera) {
    const Vector3 eye = Get("MonsterCameraTarget").transform().position();
    Vector3 stops(0.0f);
    const auto targets = Children("MonsterTargets");
    for (GameObject* t : targets) stops += t->transform().position();
    const Vector3 ahead = glm::normalize(stops / static_cast<float>(targets.size()) + Vector3(0, 1.2f, 0) - eye);
    constexpr float kNear = 3.5f;
    const float cone = std::cos(glm::radians(35.0f));
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
        GameObject& piece = r->gameObject();
        if (!piece.activeInHierarchy() || piece.GetComponentInParent<Rigidbody>()) continue;  // props move
        const Vector3 to = piece.transform().position() - eye;
        const float d = glm::length(to);
        EXPECT_FALSE(d < kNear && glm::dot(to / d, ahead) > cone)
            << piece.name << " stands " << d << " m before the hunt camera";
    }
}

// Walkers go round the setting's furniture: under no piece that stands between a walker's knees and
// its head (a swing seat, a bird bath's bowl, a chair) does the navigation mesh run, so nobody is seen
// walking through it. The piece's middle is what is tested: a walker's body covers it on its way past.
TEST_P(SettingScene, WalkersGoRoundThePiecesOfTheSetting) {
    for (MeshRenderer* r : Engine::Get().FindObjectsOfType<MeshRenderer>()) {
        GameObject& piece = r->gameObject();
        if (!piece.activeInHierarchy() || !piece.isStatic || piece.GetComponentInParent<Rigidbody>()) continue;
        if (piece.GetComponentInParent<PropsRegionHandler>() || piece.transform().root().gameObject().name == "RegionGlows")
            continue;  // the regions' volumes and glows are no furniture
        const bool round = r->mesh == PrimitiveMesh::Cylinder || r->mesh == PrimitiveMesh::Capsule;
        const bool plane = r->mesh == PrimitiveMesh::Plane;  // 10 x 10, flat
        const Vector3 half(plane ? 5.0f : 0.5f, round ? 1.0f : plane ? 0.0f : 0.5f, plane ? 5.0f : 0.5f);
        Bounds box;
        bool first = true;
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1 ? 1.0f : -1.0f) * half.x, (i & 2 ? 1.0f : -1.0f) * half.y,
                                 (i & 4 ? 1.0f : -1.0f) * half.z);
            const Vector3 p = piece.transform().TransformPoint(corner);
            if (first) box = Bounds(p, Vector3(0.0f));
            box.Encapsulate(p);
            first = false;
        }
        if (box.min().y > 1.5f || box.max().y < 0.35f) continue;  // over the heads, or stepped over
        // Its middle and the middles of its footprint's edges: a walker going by covers them.
        const Vector3 e = box.extents;
        for (const Vector3& d : {Vector3(0.0f), Vector3(e.x, 0, 0), Vector3(-e.x, 0, 0), Vector3(0, 0, e.z),
                                 Vector3(0, 0, -e.z)}) {
            const Vector3 foot(box.center.x + d.x, 0.0f, box.center.z + d.z);
            NavMeshHit hit;
            const bool walkedThrough = NavMesh::SamplePosition(foot, 0.05f, hit) && std::abs(hit.position.y) < 0.1f;
            EXPECT_FALSE(walkedThrough) << piece.name << " at " << foot.x << ", " << foot.z << " stands on walkable floor";
        }
    }
}

// A person plays the level's start: closes the role panel, then drags the on-screen stick upwards
// during the hide countdown: the player's character walks away from the camera and the camera follows.
TEST_P(SettingScene, JoystickWalksThePlayerAndTheCameraFollows) {
    InputState& in = engine.InputData();
    std::optional<Vector2> stick;
    for (int frame = 0; frame < 60 * 40 && !stick; ++frame) {
        if (Button* close = UISystem::FindVisibleButton("ChooseRolePanel/Close")) {
            const Vector2 c = close->ScreenRect().center();
            in.TouchDown(0, c);
            engine.Frame(1.0f / 60);
            in.TouchUp(0, c);
        }
        engine.Frame(1.0f / 60);
        const auto sticks = UISystem::VisibleJoysticks();
        if (!sticks.empty()) stick = sticks[0].rect.center();
    }
    ASSERT_TRUE(stick) << "the hide phase with its joystick comes within 40 s";
    GameObject* me = GameObject::Find("YOU");
    ASSERT_NE(me, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "MainCamera");

    Transform& player = me->transform();
    const Vector3 start = player.position();
    const Vector3 cameraStart = Camera::main()->transform().position();
    const Vector3 away = glm::normalize(Vector3(Camera::main()->transform().forward().x, 0,
                                                Camera::main()->transform().forward().z));
    in.TouchDown(0, *stick);
    engine.Frame(1.0f / 60);
    in.TouchMove(0, *stick + Vector2(0, 100));
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    in.TouchUp(0, *stick + Vector2(0, 100));
    engine.Frame(1.0f / 60);

    const Vector3 moved = player.position() - start;
    EXPECT_GT(glm::dot(moved, away), 1.5f) << "up on the stick walks away from the camera";
    EXPECT_GT(glm::dot(Camera::main()->transform().position() - cameraStart, away), 1.0f);
}

// Every hiding place is the end of some walk: from the hiders' first waypoints the waypoint links
// reach each one.
TEST_P(SettingScene, EveryHidingPlaceIsReachedByTheWaypointLinks) {
    auto* director = Get("Director").GetComponent<GamePlayHandler>();
    ASSERT_NE(director, nullptr);
    std::set<GameObject*> seen;
    std::vector<GameObject*> open;
    for (const auto& first : director->AITargetPoints) open.push_back(first.Get());
    while (!open.empty()) {
        GameObject* w = open.back();
        open.pop_back();
        if (!w || !seen.insert(w).second) continue;
        if (auto* t = w->GetComponent<AITargetManager>(); t && !t->isLastTarget)
            for (const auto& next : t->NextTargets) open.push_back(next.Get());
    }
    for (GameObject* w : Children("Waypoints"))
        if (w->name.str().rfind("Hide", 0) == 0) {
            EXPECT_TRUE(seen.count(w)) << w->name << " is never walked to";
        }
}

// Plays to the hide phase as a person does (closing the role panel); true once the stick shows.
bool UntilHiding(Engine& engine) {
    InputState& in = engine.InputData();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (Button* close = UISystem::FindVisibleButton("ChooseRolePanel/Close")) {
            const Vector2 c = close->ScreenRect().center();
            in.TouchDown(0, c);
            engine.Frame(1.0f / 60);
            in.TouchUp(0, c);
        }
        engine.Frame(1.0f / 60);
        if (!UISystem::VisibleJoysticks().empty()) return true;
    }
    return false;
}

// A newcomer hiding in a first level reads which prop they are and where it belongs, sees a marker
// over their own prop, and the regions that expect it glow; the glow goes when the monster comes and
// stays off when the setting says so.
TEST_P(SettingScene, TheHidingHintTheMarkerAndTheGlow) {
    for (bool glowOn : {true, false}) {
        SCOPED_TRACE(glowOn ? "glow on" : "glow switched off");
        PlayerPrefs::SetInt(UIManager::kGlowPreference, glowOn ? 1 : 0);
        engine.LoadSceneNow(0);
        engine.Frame(1.0f / 60);
        ASSERT_TRUE(UntilHiding(engine));
        PlayerManager* me = GameObject::Find("YOU")->GetComponent<PlayerManager>();
        ASSERT_NE(me, nullptr);
        const std::string prop = HidingAdvice::WithArticle(me->PropType);
        std::string hint;
        for (const auto& t : UISystem::VisibleTexts())
            if (t.path.ends_with("HidingHint")) hint = t.label;
        EXPECT_EQ(hint.rfind("You are " + prop + " \u2014 hide ", 0), 0u) << hint;
        ASSERT_TRUE(me->YouMarker);
        EXPECT_TRUE(me->YouMarker->activeInHierarchy());
        // Just over the prop, however small: higher up it would point at someone else.
        const float top = me->CurrentProp()->Top();
        const float marker = me->YouMarker->transform().position().y;
        EXPECT_GT(marker, top) << "the marker sinks into the prop";
        EXPECT_LT(marker, top + 0.6f) << "the marker floats far over the prop";
        int glowing = 0;
        for (BoxCollider* box : Regions()) {
            auto* region = box->GetComponent<PropsRegionHandler>();
            ASSERT_TRUE(region->Glow) << box->gameObject().name;
            const bool belongs = HidingAdvice::Belongs(*region, me->PropType);
            if (belongs) {
                EXPECT_NE(hint.find(region->HidingPlace), std::string::npos) << region->HidingPlace;
            }
            EXPECT_EQ(region->Glow->activeInHierarchy(), glowOn && belongs) << box->gameObject().name;
            glowing += region->Glow->activeInHierarchy();
        }
        if (glowOn) {
            EXPECT_GE(glowing, 1);
        }
        GamePlayHandler::Instance()->HidePlayer();
        engine.Frame(1.0f / 60);
        for (BoxCollider* box : Regions()) EXPECT_FALSE(box->GetComponent<PropsRegionHandler>()->Glow->activeInHierarchy());
        EXPECT_TRUE(me->YouMarker->activeInHierarchy()) << "the marker stays on the prop through the hunt";
    }
    PlayerPrefs::DeleteAll();
}

// The player's monster turns on its spot and throws whatever scene prop it scans along its throw
// direction; facing any way, the prop comes down and rests inside the level, on its floor.
TEST_P(SettingScene, APropThrownAnyWayRestsInsideTheLevel) {
    // The level's own flow (role panel, hiders) stays out of it: only the monster and the props play.
    Get("Director").SetActive(false);
    ASSERT_EQ(Time::timeScale(), 1.0f);
    UIManager::Instance()->ScanUI();
    auto* pm = Object::Instantiate(*Resources::LoadTemplate("PlayerMonsters/Huggy"))->GetComponent<PlayerMonsterAI>();
    ASSERT_NE(pm, nullptr);
    const Vector3 spot = Get("PlayerMonsterSpawnPoint").transform().position();
    pm->transform().SetPosition(spot);
    std::vector<PropsManager*> props;
    for (PropsManager* p : Engine::Get().FindObjectsOfType<PropsManager>())
        if (p->_PropsType == PropsType::DummyProps) props.push_back(p);
    ASSERT_GE(props.size(), 8u);
    const auto inside = [&](const Vector3& p) {
        for (const auto& [lo, hi] : GetParam().floor)
            if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.y && p.z <= hi.y) return p.y > -0.05f;
        return false;
    };
    for (int i = 0; i < 8; ++i) {
        const float yaw = 45.0f * static_cast<float>(i);
        SCOPED_TRACE(testing::Message() << "facing " << yaw << " degrees");
        PropsManager* prop = props[static_cast<size_t>(i)];
        auto* body = prop->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        // Looking away, the prop is put on the scan ray 1.5 m out; then the player turns onto it.
        pm->transform().SetEulerAngles(Vector3(0, yaw + 90.0f, 0));
        engine.Frame(1.0f / 60);
        const Transform& scan = pm->RaycastPoint->transform();
        const Quaternion turn = glm::angleAxis(glm::radians(-90.0f), Vector3(0, 1, 0));
        const Vector3 o = spot + turn * (scan.position() - spot), d = turn * scan.forward();
        body->isKinematic = true;
        prop->transform().SetParent(nullptr, true);
        prop->transform().SetRotation(Quaternion(1, 0, 0, 0));
        const auto* box = prop->GetComponent<BoxCollider>();
        prop->transform().SetPosition(o + 1.5f * glm::normalize(d) - (box ? box->center() : Vector3(0.0f)));
        engine.Frame(1.0f / 60);
        pm->transform().SetEulerAngles(Vector3(0, yaw, 0));
        bool thrown = false;
        for (int f = 0; f < 60 * 5 && !thrown; ++f) {
            engine.Frame(1.0f / 60);
            thrown = !body->isKinematic && prop->transform().parent() == nullptr;
        }
        ASSERT_TRUE(thrown) << prop->gameObject().name << " was not thrown";
        for (int f = 0; f < 60 * 8 && !body->IsSleeping(); ++f) engine.Frame(1.0f / 60);
        const Vector3 at = prop->transform().position();
        EXPECT_TRUE(inside(at)) << prop->gameObject().name << " came down at " << at.x << ", " << at.y << ", " << at.z;
        EXPECT_LT(glm::length(body->velocity()), 0.2f) << prop->gameObject().name << " still moves at " << glm::length(body->velocity()) << " m/s, at " << at.x << ", " << at.y << ", " << at.z;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingScene,
                         ::testing::Values(Setting{"Kitchen", Names(0, 14), {{{-7, -6}, {7, 6}}, {{7, -1.6f}, {10.2f, 1.6f}}}},
                                           Setting{"Lawn", Names(15, 32), {{{-15, -12}, {15, 12.2f}}}}),
                         [](const ::testing::TestParamInfo<Setting>& info) { return info.param.scene; });

}  // namespace
