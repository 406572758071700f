#include "engine/ui/Canvas.h"
#include <functional>
#include <map>

#include "HideLevelScene.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/level/AITargetManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

AITargetManager* Waypoint(const std::string& name, const Vector3& at, bool hidingPlace,
                          std::vector<engine::Ref<GameObject>> next = {}, float yawDeg = 0.0f) {
    GameObject* p = engine::GameObject::Create(name);
    p->transform().SetPosition(at);
    p->transform().SetEulerAngles(Vector3(0, yawDeg, 0));
    auto* w = p->AddComponent<AITargetManager>();
    w->isLastTarget = hidingPlace;
    w->NextTargets = std::move(next);
    return w;
}

float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

bool IsProp(AIManager& ai) {
    PropsManager* p = ai.CurrentProp();
    return p && p->gameObject().activeSelf() && !ai.AIPlayerModel->activeSelf() && !ai.AIPlayerFace->activeSelf();
}
bool IsBody(AIManager& ai) {
    PropsManager* p = ai.CurrentProp();
    return p && !p->gameObject().activeSelf() && ai.AIPlayerModel->activeSelf() && ai.AIPlayerFace->activeSelf();
}
bool TagShown(const engine::Ref<engine::Canvas>& canvas) {
    return canvas && canvas->gameObject().activeSelf();
}

size_t Effects() {
    return engine::Engine::Get().FindObjectsOfType<engine::ParticleEffect>().size();
}

}  // namespace

class HiderTest : public HideLevelTest {
protected:
    // A director with its levels and a main camera 8 m behind the origin, where the tags are read.
    GamePlayHandler* DirectorWatchedFromBehind() {
        auto* director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
        GiveLevels(*director);
        engine::GameObject* camGo = engine::GameObject::Create("MainCamera");
        camGo->tag = "MainCamera";
        director->MainCam = camGo->AddComponent<engine::Camera>();
        camGo->transform().SetPosition(Vector3(0, 2, -8));
        return director;
    }
};

// A waypoint with one next waypoint always leads there; a hiding place ends the walk even when it
// lists further waypoints, and the hider turns into its prop where it stands.
TEST_F(HiderTest, WaypointWalkEndsAtTheHidingPlace) {
    AIManager* ai = nullptr;
    AITargetManager *first = nullptr, *hide = nullptr, *beyond = nullptr;
    Load([&](engine::Scene&) {
        Floor();
        beyond = Waypoint("Beyond", Vector3(6, 0, 6), true);
        hide = Waypoint("Hide", Vector3(4, 0, 0), true, {&beyond->gameObject()}, 90.0f);
        first = Waypoint("First", Vector3(0, 0, -2), false, {&hide->gameObject()});
        ai = AIHider("Ann", AllProps::Teapot, Vector3(0, 0, -7), false);
    });
    ASSERT_NE(ai, nullptr);
    ai->EnableRandomProp(false);
    ai->SetTarget(&first->gameObject());
    EXPECT_EQ(ai->AITarget.Get(), first);

    ASSERT_TRUE(RunUntil([&] { return IsProp(*ai); }, 15.0f)) << "the hider never hid";
    EXPECT_EQ(ai->AITarget.Get(), hide);
    EXPECT_LT(Flat(ai->transform().position(), hide->transform().position()), 0.5f);
    EXPECT_TRUE(TagShown(ai->IDCanvas)) << "an AI hider's name shows while it is a prop";
    EXPECT_FALSE(ai->AIControl->hasTarget());

    Run(3.0f);
    EXPECT_LT(Flat(ai->transform().position(), hide->transform().position()), 0.5f) << "it must not walk on";
    EXPECT_TRUE(IsProp(*ai));
}

// Where several waypoints may follow, each of them is taken now and then.
TEST_F(HiderTest, NextWaypointIsDrawnFromAllOfThem) {
    AIManager* ai = nullptr;
    AITargetManager* fork = nullptr;
    std::vector<AITargetManager*> ends;
    Load([&](engine::Scene&) {
        Floor();
        for (int i = 0; i < 3; ++i)
            ends.push_back(Waypoint("End" + std::to_string(i), Vector3(-3.0f + 3.0f * i, 0, 4), true));
        fork = Waypoint("Fork", Vector3(0, 0, 0), false,
                        {&ends[0]->gameObject(), &ends[1]->gameObject(), &ends[2]->gameObject()});
        ai = AIHider("Ann", AllProps::Pot, Vector3(0, 0, -3), false);
    });
    ASSERT_NE(ai, nullptr);
    std::map<const AITargetManager*, int> reached;
    for (int i = 0; i < 30; ++i) {
        ai->EnableRandomProp(false);
        ai->SetTarget(&fork->gameObject());
        ai->InstantHide();
        ++reached[ai->AITarget.Get()];
        engine.Frame(kFrame);
    }
    for (const AITargetManager* end : ends) EXPECT_GE(reached[end], 3) << end->gameObject().name;
    EXPECT_EQ(reached[fork], 0);
}

// InstantHide jumps one step along the walk: to the hiding place the hider is walking to, or to
// the next waypoint, where it hides if that is a hiding place and walks on in its body otherwise.
TEST_F(HiderTest, InstantHideJumpsOneStep) {
    struct Case {
        const char* name;
        bool firstIsHidingPlace;
        bool secondIsHidingPlace;
        Vector3 jumpTo;  // where the hider stands right after
        bool hiddenAtOnce;
    };
    const Case cases[] = {
        {"walking to a hiding place", true, true, Vector3(0, 0, 0), true},
        {"next is a hiding place", false, true, Vector3(3, 0, 2), true},
        {"next is on the way", false, false, Vector3(3, 0, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIManager* ai = nullptr;
        AITargetManager *first = nullptr, *second = nullptr, *last = nullptr;
        Load([&](engine::Scene&) {
            Floor();
            last = Waypoint("Last", Vector3(-3, 0, 5), true);
            second = Waypoint("Second", Vector3(3, 0, 2), c.secondIsHidingPlace, {&last->gameObject()}, 90.0f);
            first = Waypoint("First", Vector3(0, 0, 0), c.firstIsHidingPlace, {&second->gameObject()}, 45.0f);
            ai = AIHider("Ann", AllProps::Vase, Vector3(0, 0, -6), false);
        });
        ASSERT_NE(ai, nullptr);
        ai->EnableRandomProp(false);
        ai->SetTarget(&first->gameObject());
        engine.Frame(kFrame);
        ai->InstantHide();

        EXPECT_LT(Flat(ai->transform().position(), c.jumpTo), 1e-3f);
        const GameObject& at = c.firstIsHidingPlace ? first->gameObject() : second->gameObject();
        EXPECT_NEAR(glm::dot(ai->transform().rotation(), at.transform().rotation()), 1.0f, 1e-4f)
            << "it takes the waypoint's orientation";
        EXPECT_EQ(IsProp(*ai), c.hiddenAtOnce);
        EXPECT_EQ(IsBody(*ai), !c.hiddenAtOnce);
        if (c.hiddenAtOnce) {
            EXPECT_TRUE(ai->AIControl->isStoppedByController());
            EXPECT_FALSE(ai->AIControl->hasTarget());
        } else {
            EXPECT_EQ(ai->AITarget.Get(), second);
            ASSERT_TRUE(RunUntil([&] { return IsProp(*ai); }, 10.0f)) << "it walks on and hides at the end";
            EXPECT_LT(Flat(ai->transform().position(), last->transform().position()), 0.5f);
        }
    }
}

// An AI hider's name shows while it is a prop or the monster and hides while it walks in its body;
// the player's name goes for good once hidden. Every change of shape makes the effect, except the
// player's return to its body.
TEST_F(HiderTest, NameTagsAndShapeChanges) {
    AIManager* ai = nullptr;
    PlayerManager* player = nullptr;
    engine::Camera* mainCam = nullptr;
    Load([&](engine::Scene&) {
        auto* director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
        GiveLevels(*director);
        director->SetEnabled(false);
        mainCam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        director->MainCam = mainCam;
        ai = AIHider("Ann", AllProps::Glass, Vector3(2, 0, 0), false);
        player = Player(AllProps::Book, Vector3(-2, 0, 0), false);
    });
    ASSERT_TRUE(ai && player);
    EXPECT_EQ(ai->IDText->text, "Ann");
    EXPECT_EQ(ai->IDCanvas->worldCamera.Get(), mainCam) << "name tags are seen through the director's camera";

    struct Step {
        const char* what;
        std::function<void()> run;
        bool aiTag;
        size_t effects;
    };
    const Step aiSteps[] = {
        {"prop", [&] { ai->EnableRandomProp(true); }, true, 1},
        {"body", [&] { ai->EnableRandomProp(false); }, false, 1},
        {"monster", [&] { ai->TurnAIToMonster(2, true); }, true, 1},
    };
    for (const Step& s : aiSteps) {
        SCOPED_TRACE(s.what);
        const size_t before = Effects();
        s.run();
        EXPECT_EQ(TagShown(ai->IDCanvas), s.aiTag);
        EXPECT_EQ(Effects() - before, s.effects);
    }
    EXPECT_TRUE(ai->MonsterMesh[2]->activeSelf());
    EXPECT_FALSE(ai->AIPlayerModel->activeSelf());
    ai->TurnAIToMonster(3, false);
    EXPECT_TRUE(ai->MonsterMesh[3]->activeSelf()) << "the monster look shows whatever the flag";
    EXPECT_TRUE(ai->AIPlayerModel->activeSelf());

    player->IDCanvas->gameObject().SetActive(true);  // the name as the scene may show it at first
    const Step playerSteps[] = {
        {"prop", [&] { player->EnableRandomProp(true); }, true, 1},
        {"name hidden", [&] { player->DisableIDCanvas(); }, false, 0},
        {"body", [&] { player->EnableRandomProp(false); }, false, 0},
        {"prop again", [&] { player->EnableRandomProp(true); }, false, 1},
        {"monster", [&] { player->TurnPlayerToMonster(1, true); }, false, 1},
    };
    for (const Step& s : playerSteps) {
        SCOPED_TRACE(s.what);
        const size_t before = Effects();
        s.run();
        EXPECT_EQ(TagShown(player->IDCanvas), s.aiTag);
        EXPECT_EQ(Effects() - before, s.effects);
    }
    EXPECT_TRUE(player->MonsterMesh[1]->activeSelf());
    EXPECT_FALSE(player->PlayerModel->activeSelf());
    EXPECT_FALSE(player->PlayerFace->activeSelf());
}

// Name tags of hidden hiders read as tags over their props: two one behind the other as the camera
// sees them do not cover each other; three far ones in a row do not stack into a column (a tag is
// lifted one tag height at most, and one that still covers a nearer tag goes faint); once the hiders
// stand apart each tag is back just over its own prop.
TEST_F(HiderTest, NameTagsReadOverTheirProps) {
    std::vector<AIManager*> ais;
    Load([&](engine::Scene&) {
        GamePlayHandler* director = DirectorWatchedFromBehind();
        const std::pair<const char*, Vector3> at[] = {{"Ann", {0, 0, 0}},   {"Bob", {0.2f, 0, 1.5f}},
                                                      {"Cy", {0, 0, 14}},   {"Dee", {0.1f, 0, 15.5f}},
                                                      {"Eva", {0.2f, 0, 17}}};
        for (const auto& [name, pos] : at) {
            ais.push_back(AIHider(name, AllProps::Pan, pos));
            director->SelectedAIPlayers.push_back(&ais.back()->gameObject());
        }
    });
    ASSERT_EQ(ais.size(), 5u);
    Run(0.1f);
    auto rect = [&](size_t i) { return ais[i]->IDCanvas->ScreenRect(); };
    auto alpha = [&](size_t i) { return ais[i]->IDText->color.a; };
    for (size_t i = 0; i < ais.size(); ++i) ASSERT_TRUE(ais[i]->IDCanvas->IsVisible()) << ais[i]->AI_ID;
    EXPECT_FALSE(rect(0).Overlaps(rect(1))) << "near tags are lifted clear";
    EXPECT_EQ(alpha(0), 1.0f);
    EXPECT_EQ(alpha(1), 1.0f);
    const float far = rect(2).height;
    for (size_t i : {3u, 4u}) {
        EXPECT_LT(rect(i).y - rect(2).y, 1.5f * far + 2.0f) << ais[i]->AI_ID << " climbs into a column";
        if (rect(i).Overlaps(rect(2)) || (i == 4 && rect(4).Overlaps(rect(3)))) {
            EXPECT_LT(alpha(i), 1.0f) << ais[i]->AI_ID << " covers a nearer tag at full strength";
        }
    }
    EXPECT_EQ(alpha(2), 1.0f) << "the nearest of a row reads";

    for (size_t i = 0; i < ais.size(); ++i) ais[i]->transform().SetPosition(Vector3(-6.0f + 3.0f * i, 0, 0));
    Run(0.1f);
    for (AIManager* ai : ais) {
        const Vector3 tag = ai->IDCanvas->transform().position();
        const float top = ai->CurrentProp()->GetComponent<engine::Collider>()->bounds().max().y;
        EXPECT_LT(Flat(tag, ai->transform().position()), 1e-3f) << ai->AI_ID;
        EXPECT_GT(tag.y, top) << ai->AI_ID << " is not over its prop";
        EXPECT_LT(tag.y, top + 0.6f) << ai->AI_ID << " floats far over its prop";
        EXPECT_EQ(ai->IDText->color.a, 1.0f) << ai->AI_ID;
    }
}

// A hider at the screen's edge (walking past the camera) has its whole name on screen: the tag slides
// back inside by no more than its own size; one wholly out of view stays out of view.
TEST_F(HiderTest, NameTagsCutByTheScreensEdgeSlideInside) {
    std::vector<AIManager*> ais;
    engine::Camera* cam = nullptr;
    // Left and right edges at 8 m, the bottom edge close to the camera, and one far out to the left.
    const std::pair<const char*, Vector3> at[] = {
        {"Ann", {-8.2f, 0, 0}}, {"Bob", {8.2f, 0, 0}}, {"Cy", {0, 0, -5.3f}}, {"Dee", {-30, 0, 0}}};
    Load([&](engine::Scene&) {
        GamePlayHandler* director = DirectorWatchedFromBehind();
        cam = director->MainCam.Get();
        for (const auto& [name, pos] : at) {
            ais.push_back(AIHider(name, AllProps::Pan, pos));
            director->SelectedAIPlayers.push_back(&ais.back()->gameObject());
        }
    });
    ASSERT_EQ(ais.size(), 4u);
    Run(0.1f);
    const engine::Rect screen(0, 0, engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(ais[i]->AI_ID);
        const engine::Rect r = ais[i]->IDCanvas->ScreenRect();
        ASSERT_GT(r.height, 0.0f);
        // Where the tag would stand over its prop: across the edge.
        const engine::Vector3 home = cam->WorldToScreenPoint(
            Vector3(at[i].second.x, ais[i]->CurrentProp()->Top() + NameTagSpacing::kOverProp, at[i].second.z));
        EXPECT_FALSE(screen.Contains({home.x - r.width / 2, home.y - r.height / 2}) &&
                     screen.Contains({home.x + r.width / 2, home.y + r.height / 2}))
            << "the case does not reach the edge";
        EXPECT_GE(r.x, -0.5f);
        EXPECT_GE(r.y, -0.5f);
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f);
        EXPECT_LE(r.yMax(), screen.yMax() + 0.5f);
        EXPECT_LT(std::abs(r.center().x - home.x), r.width) << "it went further than its own size";
        EXPECT_LT(std::abs(r.center().y - home.y), r.height) << "it went further than its own size";
        EXPECT_EQ(ais[i]->IDText->color.a, 1.0f);
    }
    EXPECT_FALSE(ais[3]->IDCanvas->ScreenRect().Overlaps(screen)) << "a tag out of view was pulled into it";
}

// A still hider's tag follows what its prop becomes, frame by frame: a collider that grows, one
// added above it and taken away again, the prop scaled, the hider turned into another prop.
TEST_F(HiderTest, NameTagsFollowThePropsShape) {
    AIManager* ann = nullptr;
    Load([&](engine::Scene&) {
        GamePlayHandler* director = DirectorWatchedFromBehind();
        ann = AIHider("Ann", AllProps::Pan, Vector3(0, 0, 0));
        director->SelectedAIPlayers.push_back(&ann->gameObject());
    });
    ASSERT_NE(ann, nullptr);
    Run(0.1f);
    auto top = [&] {
        float y = -1e9f;
        for (auto* c : ann->CurrentProp()->gameObject().GetComponentsInChildren<engine::Collider>(true))
            y = std::max(y, c->bounds().max().y);
        return y;
    };
    auto tagOverTop = [&] { return ann->IDCanvas->transform().position().y - top(); };
    const float over = tagOverTop();
    ASSERT_GT(over, 0.0f);
    GameObject* hat = nullptr;
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"its collider grows",
         [&] {
             if (auto* box = ann->CurrentProp()->gameObject().GetComponentInChildren<engine::BoxCollider>(true))
                 box->SetSize(box->size() * 2.0f);
         }},
        {"a collider above it",
         [&] {
             hat = GameObject::Create("Hat");
             hat->transform().SetParent(&ann->CurrentProp()->transform(), false);
             hat->transform().SetLocalPosition(Vector3(0, 2, 0));
             hat->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f));
         }},
        {"the collider above taken away", [&] { engine::Object::Destroy(hat); }},
        {"the prop scaled", [&] { ann->CurrentProp()->transform().SetLocalScale(Vector3(1.5f)); }},
        {"another prop",
         [&] {
             ann->EnableRandomProp(false);
             ann->PropType = AllProps::Book;
             ann->EnableRandomProp(true);
         }},
    };
    for (const auto& [what, change] : steps) {
        const float before = top();
        change();
        Run(0.1f);
        SCOPED_TRACE(what);
        EXPECT_EQ(ann->CurrentProp()->_PropsID, ann->PropType);
        EXPECT_NE(top(), before) << "the step changed nothing";
        EXPECT_NEAR(tagOverTop(), over, 1e-3f) << "the tag did not follow the prop's top";
    }
}

// A tag is not drawn while the monster stands between the camera and it (it would read as the
// monster's name), and reads again once the monster has walked on; the player's tag, while it shows
// over a prop, sits just over the marker that points at that prop.
TEST_F(HiderTest, NameTagsBehindTheMonsterAreNotDrawnAndThePlayersSitsOverItsMarker) {
    AIManager* ann = nullptr;
    PlayerManager* player = nullptr;
    GameObject* monster = nullptr;
    Load([&](engine::Scene&) {
        Floor();
        GamePlayHandler* director = DirectorWatchedFromBehind();
        ann = AIHider("Ann", AllProps::Pan, Vector3(0, 0, 0));
        director->SelectedAIPlayers.push_back(&ann->gameObject());
        player = Player(AllProps::Book, Vector3(3, 0, 0));
        director->_PlayerManager = player;
        auto hunter = LoadTemplate("Hunters/Huggy");
        if (hunter)
            monster = engine::Object::Instantiate(*hunter, engine::Pose{Vector3(-6, 0, 6), engine::Quaternion(1, 0, 0, 0)});
    });
    ASSERT_TRUE(ann && player && monster);
    player->IDCanvas->gameObject().SetActive(true);  // as the turn-over level keeps it
    engine::Text* you = player->IDCanvas->gameObject().GetComponentInChildren<engine::Text>();
    ASSERT_NE(you, nullptr);
    Run(0.1f);
    EXPECT_EQ(ann->IDText->color.a, 1.0f);
    EXPECT_EQ(you->color.a, 1.0f);
    const Vector3 tag = player->IDCanvas->transform().position();
    const Vector3 marker = player->YouMarker->transform().position();
    EXPECT_LT(Flat(tag, marker), 1e-3f);
    EXPECT_GT(tag.y, marker.y + 0.35f) << "the tag covers the marker";
    EXPECT_LT(tag.y, marker.y + 0.8f) << "the tag floats far over the marker";

    const std::pair<Vector3, bool> steps[] = {
        {{0, 0, -3}, false},     // between the camera and Ann's prop
        {{0, 0, 3}, true},       // behind it
        {{0.4f, 0, -1}, false},  // just before it, a little aside
        {{-6, 0, 6}, true},
    };
    for (const auto& [at, annReads] : steps) {
        monster->transform().SetPosition(at);
        Run(0.1f);
        EXPECT_EQ(ann->IDText->color.a > 0.0f, annReads) << "monster at " << at.x << ", " << at.z;
        EXPECT_EQ(you->color.a, 1.0f) << "the monster is not in front of the player";
    }
}

// A player whose name was never hidden loses it when it becomes the monster, for good.
TEST_F(HiderTest, PlayerTurnedMonsterHidesItsName) {
    PlayerManager* player = nullptr;
    Load([&](engine::Scene&) { player = Player(AllProps::Book, Vector3(0, 0, 0), false); });
    ASSERT_NE(player, nullptr);
    player->IDCanvas->gameObject().SetActive(true);
    player->TurnPlayerToMonster(0, true);
    EXPECT_FALSE(TagShown(player->IDCanvas));
    EXPECT_TRUE(player->MonsterMesh[0]->activeSelf());
    player->TurnPlayerToMonster(0, false);
    EXPECT_FALSE(player->MonsterMesh[0]->activeSelf());
    EXPECT_TRUE(player->PlayerModel->activeSelf());
    EXPECT_FALSE(TagShown(player->IDCanvas));
}

// Removing a hider leaves the level a tenth of a second later, with the effect at once.
TEST_F(HiderTest, RemovedHidersLeaveAfterATenth) {
    AIManager* ai = nullptr;
    PlayerManager* player = nullptr;
    Load([&](engine::Scene&) {
        ai = AIHider("Ann", AllProps::Glass, Vector3(2, 0, 0), false);
        player = Player(AllProps::Book, Vector3(-2, 0, 0), false);
    });
    engine::Ref<GameObject> aiObject(&ai->gameObject()), playerObject(&player->gameObject());
    const size_t before = Effects();
    ai->DestroyMonster();
    player->DestroyPlayer();
    EXPECT_EQ(Effects() - before, 2u);
    Run(0.05f);
    EXPECT_TRUE(aiObject && playerObject);
    Run(0.1f);
    EXPECT_FALSE(aiObject);
    EXPECT_FALSE(playerObject);
}

// A prop object takes its kind from its name, case and all; any other name keeps the kind it had
// and says so in the log.
TEST_F(HiderTest, PropIdentityFromTheObjectName) {
    struct Case {
        const char* name;
        AllProps expected;
        bool error;
    };
    const Case cases[] = {
        {"Teapot", AllProps::Teapot, false}, {"WaterCan", AllProps::WaterCan, false},
        {"teapot", AllProps::Knife, true},   {"Tea pot", AllProps::Knife, true},
        {"", AllProps::Knife, true},
    };
    Load([](engine::Scene&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        auto* pm = engine::GameObject::Create(c.name)->AddComponent<PropsManager>();
        pm->_PropsID = AllProps::Knife;
        pm->AssignID();
        EXPECT_EQ(pm->_PropsID, c.expected);
        bool logged = false;
        for (const auto& l : log->Lines())
            if (l.level == engine::LogLevel::Error && l.text.find("no ID could be assigned") != std::string::npos &&
                l.text.find("'" + std::string(c.name) + "'") != std::string::npos)
                logged = true;
        EXPECT_EQ(logged, c.error);
    }
}
