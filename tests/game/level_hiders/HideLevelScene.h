#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelRegistration.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerStats.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"
#include "game/level/UIManager.h"
#include "game/shell/AudioManager.h"

// A hide level as the engine runs it: physics, navigation, widgets and sound, the game's own
// hider, monster and interface templates, and a content folder of its own whose names list a test
// may rewrite. Each test builds its scene in code and plays it frame by frame.
class HideLevelTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        ForgetRecords();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        std::string pattern = (std::filesystem::temp_directory_path() / "blendin-level-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        std::filesystem::create_directory_symlink(std::filesystem::path(BLENDIN_CONTENT_DIR) / "templates",
                                                  m_Dir / "templates");
        WriteNames("Ann\nBob\nCid\nDan\nEve\nFay\nGus\nHal\n");
        engine::Resources::SetRoot(m_Dir);
        engine::RegisterEngineComponents();
        RegisterLevelComponents();
        engine::ContentLoader::Install();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.AddSystem<engine::NavMeshSystem>();
        engine.AddSystem<engine::UISystem>();
        audio = engine.AddSystem<engine::AudioSystem>();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn"});
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene) {
            if (m_Build) m_Build(scene);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
        ForgetRecords();
        engine::PlayerPrefs::DeleteAll();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    static void ForgetRecords() {
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
    }
    void WriteNames(const std::string& text) { std::ofstream(m_Dir / "Names.txt", std::ios::binary) << text; }

    // Loads the level scene of the selected mode, built by `build`, and runs its first frame.
    void Load(std::function<void(engine::Scene&)> build) {
        m_Build = std::move(build);
        OneShots();
        m_Sounds.clear();
        engine.LoadSceneNow(GameData::Instance().SelectedMode == GameModes::Lawn ? 3 : 2);
        engine.Frame(kFrame);
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `done` holds, at most `limit` seconds of them; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    // Seconds of frames until `done` holds (at most `limit`); a negative value when it never did.
    float SecondsUntil(const std::function<bool()>& done, float limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i <= n; ++i) {
            if (done()) return static_cast<float>(i) * kFrame;
            engine.Frame(kFrame);
        }
        return -1.0f;
    }

    // ---- scene pieces

    // A 40 x 40 m floor whose top is at y = 0: the navigation mesh is built from it.
    static engine::GameObject* Floor() {
        engine::GameObject* f = engine::GameObject::Create("Floor");
        f->isStatic = true;
        f->transform().SetPosition(engine::Vector3(0, -0.1f, 0));
        f->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(40, 0.2f, 40));
        return f;
    }
    // A scene point facing `yawDeg` about the vertical.
    static engine::GameObject* Point(const std::string& name, const engine::Vector3& at, float yawDeg = 0.0f) {
        engine::GameObject* p = engine::GameObject::Create(name);
        p->transform().SetPosition(at);
        p->transform().SetEulerAngles(engine::Vector3(0, yawDeg, 0));
        return p;
    }
    // A prop of the scene's own: a box with its identity and a body that falls and can be thrown.
    static PropsManager* SceneProp(AllProps kind, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(std::string(ToString(kind)));
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.3f));
        go->AddComponent<engine::Rigidbody>()->mass = 1.0f;
        auto* pm = go->AddComponent<PropsManager>();
        pm->_PropsID = kind;
        pm->_PropsType = PropsType::DummyProps;
        return pm;
    }
    // A kind that also belongs in a region, without an object in it.
    static PropsManager* Expected(AllProps kind) {
        auto* pm = engine::GameObject::Create("Expected" + std::string(ToString(kind)))->AddComponent<PropsManager>();
        pm->_PropsID = kind;
        return pm;
    }
    // A props region: a trigger volume tagged "Region" with its own props (placed in its corner) and
    // further expected kinds.
    static PropsRegionHandler* Region(const std::string& name, const engine::Vector3& center,
                                      const engine::Vector3& size, const std::vector<AllProps>& own,
                                      const std::vector<AllProps>& expected = {}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = "Region";
        go->transform().SetPosition(center);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        auto* region = go->AddComponent<PropsRegionHandler>();
        float x = center.x - size.x / 2 + 0.3f;
        for (AllProps kind : own) {
            region->RegionProps.emplace_back(SceneProp(kind, engine::Vector3(x, 0.15f, center.z + size.z / 2 - 0.3f)));
            x += 0.5f;
        }
        for (AllProps kind : expected) region->OtherExpectedProps.emplace_back(Expected(kind));
        return region;
    }

    static std::shared_ptr<engine::Template> LoadTemplate(const std::string& path) {
        auto t = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(t) << path << " did not load";
        return t;
    }
    // An AI hider of the Kitchen, named, with its prop kind; shown as that prop when `asProp`.
    static AIManager* AIHider(const std::string& name, AllProps prop, const engine::Vector3& at, bool asProp = true,
                              const std::string& character = "Boss") {
        auto t = LoadTemplate("Hiders/Kitchen/AI_" + character);
        if (!t) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(*t, engine::Pose{at, engine::Quaternion(1, 0, 0, 0)});
        auto* ai = go->GetComponent<AIManager>();
        EXPECT_NE(ai, nullptr);
        ai->AssignAIID(name);
        go->name = name;
        ai->PropType = prop;
        if (asProp) ai->EnableRandomProp(true);
        return ai;
    }
    // The player's character of the Kitchen with its prop kind; shown as that prop when `asProp`.
    static PlayerManager* Player(AllProps prop, const engine::Vector3& at, bool asProp = true) {
        auto t = LoadTemplate("Hiders/Kitchen/Player_DJ");
        if (!t) return nullptr;
        engine::GameObject* go = engine::Object::Instantiate(*t, engine::Pose{at, engine::Quaternion(1, 0, 0, 0)});
        auto* pm = go->GetComponent<PlayerManager>();
        EXPECT_NE(pm, nullptr);
        pm->PropType = prop;
        if (asProp) pm->EnableRandomProp(true);
        return pm;
    }

    // The sound player with every clip of the game, so that one-shots can be counted.
    static void Sounds() {
        auto* manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (int i = 0; i < ClipTypeCount; ++i) {
            AudioData d;
            d.ClipName = static_cast<ClipType>(i);
            d.Clips = {std::string(ClipTypeName(d.ClipName))};
            manager->m_AudioData.push_back(d);
        }
    }
    // The level interface from its content template.
    static UIManager* LevelUI() {
        auto t = LoadTemplate("UI/LevelUI");
        if (!t) return nullptr;
        engine::GameObject* root = engine::Object::Instantiate(*t);
        root->name = "LevelUI";
        return root->GetComponent<UIManager>();
    }
    // A level object paying `coins`, for every level number.
    static void GiveLevels(GamePlayHandler& director, int coins = 50) {
        auto level = std::make_shared<engine::Template>(
            "Level", [coins](engine::GameObject& root) { root.AddComponent<LevelBase>()->CoinsReward = coins; });
        director.Levels.assign(10, level);
    }
    // A button of the scene's own, on top of everything: "the scene's hide control" and the like.
    static engine::Button* SceneButton(const std::string& name, engine::Vector2 at) {
        engine::GameObject* canvasObject = engine::GameObject::Create(name + "Canvas");
        canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 100;
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetParent(&canvasObject->transform(), false);
        go->AddComponent<engine::Image>();
        auto* b = go->AddComponent<engine::Button>();
        b->anchoredPosition = at;
        b->sizeDelta = engine::Vector2(120, 80);
        b->raycastTarget = true;
        return b;
    }

    // ---- what the player sees

    engine::GameObject* UIObject(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("LevelUI");
        if (!root) return nullptr;
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* go = UIObject(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = UIObject(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    std::string EndTitle() { return Shown("GameEndScreen") ? TextOf("GameEndScreen/Window/LevelStatusText") : ""; }
    size_t BoardRows() {
        engine::GameObject* rows = UIObject("GameEndScreen/Window/Board/BoardRows");
        return rows ? static_cast<size_t>(rows->transform().childCount()) : 0;
    }

    // A tap on a visible button, as a finger (the mouse) gives it: down one frame, up the next.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsVisible()) << button->gameObject().name << " is not on screen";
        ASSERT_EQ(engine::UISystem::PointerTarget(button->ScreenRect().center()), button)
            << button->gameObject().name << " is covered by something else";
        auto& input = engine::Input::State();
        input.SetMousePosition(button->ScreenRect().center());
        input.SetMouseButton(0, true);
        engine.Frame(kFrame);
        input.SetMouseButton(0, false);
        engine.Frame(kFrame);
    }
    void Tap(const std::string& path) {
        engine::GameObject* go = UIObject(path);
        ASSERT_NE(go, nullptr) << path;
        Tap(go->GetComponent<engine::Button>());
    }

    // Every one-shot sound asked for so far, oldest first.
    const std::vector<std::string>& OneShots() {
        for (const engine::AudioEvent& e : audio->DrainEvents())
            if (e.type == engine::AudioEventType::OneShot) m_Sounds.push_back(e.clip);
        return m_Sounds;
    }
    size_t Played(ClipType clip) {
        const auto& s = OneShots();
        return static_cast<size_t>(std::count(s.begin(), s.end(), std::string(ClipTypeName(clip))));
    }
    size_t Logged(const std::string& needle) const {
        size_t n = 0;
        for (const auto& l : log->Lines())
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }

    static const PlayerStats* Record(const GamePlayHandler& director, const std::string& pid) {
        for (const auto& r : director.AllPlayers)
            if (r && r->PID == pid) return r.Get();
        return nullptr;
    }
    static bool Caught(const GamePlayHandler& director, const std::string& pid) {
        const PlayerStats* r = Record(director, pid);
        EXPECT_NE(r, nullptr) << pid << " is not on the board";
        return r && r->CaughtStatus;
    }
    static void AddRecord(GamePlayHandler& director, const std::string& pid) {
        auto* stats = director.gameObject().AddComponent<PlayerStats>();
        stats->PID = pid;
        director.AllPlayers.emplace_back(stats);
    }
    static size_t Count(const std::vector<engine::Ref<PropsManager>>& list, const PropsManager* p) {
        return static_cast<size_t>(
            std::count_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == p; }));
    }

    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

private:
    std::filesystem::path m_Dir;
    std::function<void(engine::Scene&)> m_Build;
    std::vector<std::string> m_Sounds;
};
