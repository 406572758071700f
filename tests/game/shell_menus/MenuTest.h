/*
 * The fixture under the menu tests: it sets up an engine with empty storage and builds the menu
 * scenes from content. Input goes in through Tap, which sets the pointer state and runs frames;
 * results come back by object path, from the live records, from PlayerPrefs or from the log. Load
 * has to come first, since the path helpers search what has been built. Time passes in fixed steps
 * of kFrame as a test runs frames, so waits are exact frame counts and do not depend on the
 * machine.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/shell/AudioManager.h"
#include "game/monetization/ServicesRegistration.h"
#include "game/monetization/MonetizationRegistration.h"
#include "game/shell/ShellRegistration.h"

// The splash and the main menu as the game builds them from content/scenes, with the level scenes
// left empty (what happens there is the level's business). Touches go in through the input, as the
// front end feeds them.
class MenuTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Storage is emptied before the records are dropped, so that they cannot fill again with data
    // an earlier test stored.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        ForgetRecords();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        engine::RegisterEngineComponents();
        RegisterShellComponents();
        RegisterServicesComponents();
        RegisterMonetizationComponents();
        engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
        engine::ContentLoader::Install();
        engine.AddSystem<engine::UISystem>();
        audio = engine.AddSystem<engine::AudioSystem>();
        // A scene's place in this list is its build index, from Splash at 0 to LawnTurnOver at 5.
        // Tests rely on these numbers, so a new scene belongs at the end.
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn", "KitchenTurnOver", "LawnTurnOver"});
        // Levels and turn-over scenes get a single object named after them, such as InKitchen, so
        // a test can enter one without its content.
        engine::SceneManager::SetSceneBuilder([](engine::Scene& scene) {
            if (scene.name() == "Splash" || scene.name() == "MainMenu")
                engine::ContentLoader::BuildScene(scene);
            else
                engine::GameObject::Create("In" + scene.name(), &scene);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
        ForgetRecords();
        engine::PlayerPrefs::DeleteAll();
        // The instance is static and would otherwise carry over into the next test.
        AudioManager::Instance.Reset();
    }
    // Drops the live records and leaves PlayerPrefs alone. After a Save this makes the next reader
    // start from the stored text.
    static void ForgetRecords() {
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
    }

    // The scene with its first frame run.
    void Load(const char* scene) {
        engine.LoadSceneNow(engine::SceneManager::BuildIndexOf(scene));
        engine.Frame(kFrame);
    }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    void Run(float seconds) {
        // Rounds to the nearest frame, because a quotient such as 0.15 / kFrame may land just
        // under 9 and cutting it off would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `done` holds, at most `limit` seconds; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit = 10.0f) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        // The loop tests before each frame, so the state after the last frame still needs this
        // look.
        return done();
    }

    // The part before the first slash names a root object and the rest is searched below it:
    // MenuUI/MainPanel/StartBtn becomes MenuUI and MainPanel/StartBtn. A missing root or child
    // gives null.
    engine::GameObject* Object(const std::string& path) {
        const size_t slash = path.find('/');
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    // True when the object and its parents are active. A missing object fails the test instead of
    // just counting as hidden, so a misspelt path cannot satisfy an EXPECT_FALSE.
    bool Shown(const std::string& path) {
        engine::GameObject* go = Object(path);
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    // Does not ask whether the text is visible; use Shown for that.
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    float FillOf(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* i = go ? go->GetComponent<engine::Image>() : nullptr;
        EXPECT_NE(i, nullptr) << path;
        return i ? i->fillAmount() : -1.0f;
    }
    // Returns null without failing the test, so the caller has to check.
    engine::Button* ButtonAt(const std::string& path) {
        engine::GameObject* go = Object(path);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // The buttons a person can press now, by path below `under`.
    std::vector<std::string> Pressable(const std::string& under) {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        for (const auto& b : engine::UISystem::VisibleButtons())
            if (b.path.rfind(under, 0) == 0) out.push_back(b.path.substr(under.size()));
        return out;
    }

    // A tap on a visible button, as a finger gives it: down one frame, up the next.
    void Tap(const std::string& path) {
        engine::Button* button = ButtonAt(path);
        // A failed ASSERT leaves Tap alone; the calling test carries on with the screen unchanged.
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsVisible()) << path << " is not on screen";
        // The press goes to whatever lies on top at that point, so a covered button is reported
        // here instead of another one being pressed by mistake.
        ASSERT_EQ(engine::UISystem::PointerTarget(button->ScreenRect().center()), button)
            << path << " is covered by something else";
        auto& input = engine::Input::State();
        input.SetMousePosition(button->ScreenRect().center());
        input.SetMouseButton(0, true);
        // The press needs a frame of its own: released before any frame ran, it would go
        // unnoticed.
        engine.Frame(kFrame);
        input.SetMouseButton(0, false);
        engine.Frame(kFrame);
    }

    // Finds part of a line anywhere in the log since SetUp, so it cannot tell when or how often it
    // was written.
    bool Logged(const std::string& needle) const { return log->Contains(needle); }
    // Every one-shot sound asked for so far, oldest first.
    const std::vector<std::string>& OneShots() {
        // Sounds taken from the audio system are gathered in a member, so each call returns the
        // earlier ones too.
        for (const engine::AudioEvent& e : audio->DrainEvents())
            if (e.type == engine::AudioEventType::OneShot) sounds.push_back(e.clip);
        return sounds;
    }

    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }

    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    std::vector<std::string> sounds;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
};
