/*
 * Plays a turn-over level from its shipped content in fixed frames and gives tests a player's
 * hands and eyes on it. SetUp builds the engine and a scene builder; Load then picks the scene by
 * the selected mode, and PlayIntroduction goes on until the director reports the start. Mode and
 * `adjust` therefore have to be set before either of them. From there tests act through Walk and
 * Tap, let time pass with Run and RunUntil, and read the result from the director, the widgets,
 * the log and the sounds played.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/render/Camera.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/LevelRegistration.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerStats.h"
#include "game/level/PlayerUIStats.h"
#include "game/shell/ShellRegistration.h"
#include "game/turnover/SQ_GameManager.h"
#include "game/turnover/SQ_UIManager.h"
#include "game/turnover/TurnOverMonster.h"
#include "game/turnover/TurnOverRegistration.h"
#include "game/turnover/TurnOverRule.h"

// A turn-over level as the game ships it: the KitchenTurnOver or LawnTurnOver scene from content,
// with physics, navigation, widgets and sound, played frame by frame. The player walks with the
// stick and presses the screen's controls as a finger does. A test may change the scene's own
// values before it starts (`adjust`), as a designer would.
class TurnOverTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // Saved values and the in-memory records both outlast a test, so both are cleared here and
        // again in TearDown; otherwise coins or unlocks would carry over.
        engine::PlayerPrefs::DeleteAll();
        ForgetRecords();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
        engine::RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterShellComponents();
        RegisterTurnOverComponents();
        engine::ContentLoader::Install();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.AddSystem<engine::NavMeshSystem>();
        engine.AddSystem<engine::UISystem>();
        audio = engine.AddSystem<engine::AudioSystem>();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn", "KitchenTurnOver", "LawnTurnOver"});
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene) {
            if (scene.name() != "KitchenTurnOver" && scene.name() != "LawnTurnOver") {
                // Other scenes get a single marker object, such as InMainMenu: enough for a test
                // to see that the game went there, without loading their content.
                engine::GameObject::Create("In" + scene.name(), &scene);
                return;
            }
            engine::ContentLoader::BuildScene(scene);
            // Runs after the content is built, so the hook can find the scene's objects by name.
            // It runs again on each reload of a turn-over scene, retry included.
            if (adjust) adjust();
        });
        // A static outlives the test that set it; left true, it could end PlayIntroduction's wait
        // before the introduction has played.
        SQ_GameManager::gameStarted = false;
    }
    void TearDown() override {
        // The input state is shared between tests, so a button left down would still be held in
        // the next one.
        engine::Input::State().SetMouseButton(0, false);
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

    // The selected mode's turn-over scene, its first frame run.
    void Load() {
        // Any mode other than Lawn loads the Kitchen scene.
        engine.LoadSceneNow(engine::SceneManager::BuildIndexOf(
            GameData::Instance().SelectedMode == GameModes::Lawn ? "LawnTurnOver" : "KitchenTurnOver"));
        engine.Frame(kFrame);
    }
    void Run(float seconds) {
        // Rounded, because kFrame as a float is slightly more than a sixtieth: 3.0f / kFrame falls
        // just under 180, and cutting it off would run 179 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `done` holds, at most `limit` seconds of them; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one met on the final frame still counts. A condition
        // with side effects, such as a call to Played, takes effect at each test.
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    // Loads the level and plays its introduction to the end: everyone may walk from the next frame.
    void PlayIntroduction() {
        Load();
        // A failed ASSERT leaves just this function; the calling test carries on after it.
        ASSERT_TRUE(RunUntil([] { return SQ_GameManager::gameStarted; }, 20.0f)) << "the introduction did not end";
    }

    SQ_GameManager& Director() {
        SQ_GameManager* d = SQ_GameManager::Instance();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    SQ_UIManager& Screen() {
        SQ_UIManager* ui = SQ_UIManager::Instance();
        EXPECT_NE(ui, nullptr);
        return *ui;
    }
    std::vector<AIManager*> AIHiders() {
        std::vector<AIManager*> out;
        // An entry whose object is gone is skipped, so the list shrinks as the monster catches
        // hiders. Ask again after running frames instead of keeping an old list.
        for (const auto& ref : Director().SelectedAIPlayers)
            if (ref)
                if (auto* ai = ref->GetComponent<AIManager>()) out.push_back(ai);
        return out;
    }
    static bool ShowsProp(AIManager& ai) {
        const auto& prop = ai.PropsList[static_cast<size_t>(ai.PropType)];
        // Both halves count: the prop chosen by PropType is on and the body is off.
        return prop && prop->activeSelf() && !ai.AIPlayerModel->activeSelf();
    }
    engine::GameObject* Me() { return Director().CurrentCharacter.Get(); }
    engine::PlayerLocomotion* MyLegs() { return Me() ? Me()->GetComponentInChildren<engine::PlayerLocomotion>(true) : nullptr; }
    bool IAmAProp() {
        PlayerManager* pm = Me() ? Me()->GetComponent<PlayerManager>() : nullptr;
        return pm && pm->PropsList[static_cast<size_t>(pm->PropType)]->activeSelf();
    }
    // The stick held in a direction of the world (as the level camera shows it, up is away from it).
    void Walk(engine::Vector3 towards) {
        engine::PlayerLocomotion* legs = MyLegs();
        ASSERT_NE(legs, nullptr);
        engine::Transform& cam = Director().MainCam->transform();
        engine::Vector3 fwd = cam.forward(), right = cam.right();
        // Flattened to the ground before normalizing, or the camera's downward tilt would shorten
        // the forward share. `towards` needs a horizontal part, as a zero vector cannot be
        // normalized.
        fwd.y = right.y = towards.y = 0.0f;
        const engine::Vector3 dir = glm::normalize(towards);
        // The direction is split into the camera's right (x) and forward (y). With right along +X
        // and forward along +Z, towards (3, 0, 4) gives the stick (0.6, 0.8). It stays held until
        // StandStill or another Walk.
        legs->inputAxis = glm::normalize(engine::Vector2(glm::dot(dir, glm::normalize(right)), glm::dot(dir, glm::normalize(fwd))));
    }
    void StandStill() {
        if (engine::PlayerLocomotion* legs = MyLegs()) legs->inputAxis = engine::Vector2(0.0f);
    }

    engine::GameObject* Object(const std::string& path) {
        engine::Transform* t = nullptr;
        const auto slash = path.find('/');
        // The first name is looked up among the objects and the rest below it:
        // "LevelUI/MobileInputs/Freeze" finds LevelUI, then its descendant "MobileInputs/Freeze".
        engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
        if (!root) return nullptr;
        if (slash == std::string::npos) return root;
        t = root->transform().Find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* go = Object(path);
        // A mistyped path fails the test here; otherwise it would pass for a hidden widget
        // wherever a test expects false.
        EXPECT_NE(go, nullptr) << path;
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Object(path);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->text : "";
    }
    // A tap on a visible button, as a finger (the mouse) gives it: down one frame, up the next.
    void Tap(const std::string& path) {
        engine::GameObject* go = Object(path);
        ASSERT_NE(go, nullptr) << path;
        auto* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        // Checked first, because a press at the place of a hidden button would tell nothing about
        // the button.
        ASSERT_TRUE(button->IsVisible()) << path << " is not on screen";
        auto& input = engine::Input::State();
        input.SetMousePosition(button->ScreenRect().center());
        input.SetMouseButton(0, true);
        engine.Frame(kFrame);
        input.SetMouseButton(0, false);
        engine.Frame(kFrame);
    }

    size_t LogCount(const std::string& line) const {
        size_t n = 0;
        // The whole line has to match here, while Logged accepts a part of one.
        for (const auto& l : log->Lines())
            if (l.text == line) ++n;
        return n;
    }
    bool Logged(const std::string& needle) const { return log->Contains(needle); }
    // Index of the first log line holding `needle`, or -1.
    int LogIndex(const std::string& needle) const {
        const auto& lines = log->Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(needle) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    // How often `clip` was played as a one-shot since the last call.
    size_t Played(const std::string& clip) {
        size_t n = 0;
        // Draining takes the events of every clip, not just the one asked for. Call it once
        // beforehand to discard earlier sounds, and don't count two clips with two calls in a row.
        for (const engine::AudioEvent& e : audio->DrainEvents())
            n += e.type == engine::AudioEventType::OneShot && e.clip == clip;
        return n;
    }

    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    // Left empty, the scene keeps the values its content gives it.
    std::function<void()> adjust;
};
