/*
 * Provides the fixture the level interface tests share: a small engine, a scene builder for the
 * two level scenes, and helpers to run frames, look up widgets by path, tap buttons and read the
 * log and sounds. LoadLevel picks the scene from the selected mode, and the builder installed by
 * SetUp fills it through BuildLevel. That reads coinsReward, board and extraSetUp, so a test
 * changes them before it loads.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelRegistration.h"
#include "game/level/PlayerStats.h"
#include "game/level/UIManager.h"
#include "game/shell/AudioManager.h"

// A hide-level scene as the game builds it, reduced to what the level interface talks to: the
// level interface from its content template, a director that holds the result board and the
// level object (its own introduction does not run), and the sound player.
class LevelUITest : public ::testing::Test {
protected:
    // Every helper advances time in steps of this size, so durations in tests turn into fixed
    // numbers of frames.
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        // Stored preferences and records in memory are cleared both before and after a test, so
        // neither an earlier test nor a later one shares progress with it.
        ForgetRecords();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        engine::RegisterEngineComponents();
        RegisterLevelComponents();
        engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
        engine::ContentLoader::Install();
        engine.AddSystem<engine::UISystem>();
        audioSystem = engine.AddSystem<engine::AudioSystem>();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn"});
        // Runs on every scene load. Splash and MainMenu stay empty, so no level interface exists
        // in them.
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene) {
            if (scene.name() == "Kitchen" || scene.name() == "Lawn") BuildLevel(scene);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
        ForgetRecords();
        engine::PlayerPrefs::DeleteAll();
    }
    static void ForgetRecords() {
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
    }

    // The level scene of the selected mode, with its first frame run.
    void LoadLevel() {
        // 2 and 3 are the positions of Kitchen and Lawn in the build list given in SetUp; the two
        // must be kept in step.
        engine.LoadSceneNow(GameData::Instance().SelectedMode == GameModes::Kitchen ? 2 : 3);
        engine.Frame(kFrame);
    }

    void BuildLevel(engine::Scene& scene) {
        auto* audioObject = engine::GameObject::Create("AudioManager", &scene);
        auto* audio = audioObject->AddComponent<AudioManager>();
        for (ClipType c : {ClipType::LevelComplete, ClipType::LevelFail, ClipType::CoinsCollect, ClipType::TimerWarning}) {
            AudioData d;
            d.ClipName = c;
            // Each sound is given the name of its type as its only clip, which lets tests compare
            // OneShots with plain names.
            d.Clips = {std::string(ClipTypeName(c))};
            audio->m_AudioData.push_back(d);
        }

        auto* director = engine::GameObject::Create("Director", &scene)->AddComponent<GamePlayHandler>();
        // A copy, so that the template keeps the reward of this load and does not depend on the
        // fixture.
        const int reward = coinsReward;
        auto level = std::make_shared<engine::Template>(
            "Level", [reward](engine::GameObject& root) { root.AddComponent<LevelBase>()->CoinsReward = reward; });
        // All ten levels share one template, so any selection from 1 to 10 finds a level.
        director->Levels.assign(10, level);
        director->SetEnabled(false);  // holds the board; its introduction is not under test here
        for (const auto& [pid, caught] : board) {
            auto* stats = director->gameObject().AddComponent<PlayerStats>();
            stats->PID = pid;
            stats->CaughtStatus = caught;
            director->AllPlayers.emplace_back(stats);
        }
        // Runs after the board is filled and before the interface is created, so a test can still
        // alter what the interface will find.
        if (extraSetUp) extraSetUp(scene, *director);

        auto ui = engine::Resources::LoadTemplate("UI/LevelUI");
        ASSERT_TRUE(ui) << "content/templates/UI/LevelUI.json did not load";
        engine::GameObject* root = engine::Object::Instantiate(*ui);
        // Object looks the interface up by this name, so every path in the tests starts below it.
        root->name = "LevelUI";
    }

    void Run(float seconds) {
        // Rounded and not cut off, because 1/60 is not exact in floating point: 3 seconds must
        // give 180 frames, not 179.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `done` holds (at most `limit` seconds); false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit = 10.0f) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        // Checked once more, since the last frame may be the one that made it true.
        return done();
    }

    UIManager& UI() {
        UIManager* ui = UIManager::Instance();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
    // Gives null for a missing root or path; the helpers below turn that into a test failure that
    // names the path.
    engine::GameObject* Object(const std::string& path) {
        engine::GameObject* root = engine::GameObject::Find("LevelUI");
        if (!root) return nullptr;
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* go = Object(path);
        // A misspelt path fails here, so it cannot pass for a hidden object in an EXPECT_FALSE.
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    engine::Image* ImageAt(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* i = go ? go->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(i, nullptr) << path;
        return i;
    }

    // A tap on a visible button, as a finger (the mouse) gives it: down one frame, up the next.
    void Tap(const std::string& path) {
        engine::GameObject* go = Object(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsVisible()) << path << " is not on screen";
        // The centre of the button must really hit it. Otherwise the tap would land on whatever
        // lies on top and the test would fail later for an unclear reason.
        ASSERT_EQ(engine::UISystem::PointerTarget(button->ScreenRect().center()), button)
            << path << " is covered by something else";
        auto& input = engine::Input::State();
        input.SetMousePosition(button->ScreenRect().center());
        input.SetMouseButton(0, true);
        engine.Frame(kFrame);
        input.SetMouseButton(0, false);
        engine.Frame(kFrame);
    }

    size_t LogCount(const std::string& line) const {
        size_t n = 0;
        // Compares whole lines, so a longer line that merely contains the text is not counted.
        for (const auto& l : log->Lines())
            if (l.text == line) ++n;
        return n;
    }
    bool Logged(const std::string& needle) const { return log->Contains(needle); }

    // Every one-shot sound asked for so far, oldest first.
    const std::vector<std::string>& OneShots() {
        // Draining empties the engine's queue, so events are gathered in a member to keep the full
        // history. The returned reference grows with later calls.
        for (const engine::AudioEvent& e : audioSystem->DrainEvents())
            if (e.type == engine::AudioEventType::OneShot) sounds.push_back(e.clip);
        return sounds;
    }

    engine::Engine engine;
    engine::AudioSystem* audioSystem = nullptr;
    std::vector<std::string> sounds;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    int coinsReward = 50;
    // Player id and whether that player was caught, in the order in which the rows appear.
    std::vector<std::pair<std::string, bool>> board{{"YOU", false}, {"Bob", true}, {"Ann", false}};
    std::function<void(engine::Scene&, GamePlayHandler&)> extraSetUp;
};
