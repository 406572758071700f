#include "app/GameApp.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/HeadlessRunner.h"
#include "app/WindowLoader.h"
#include "app/WorldSetup.h"
#include "bot/Bot.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/MemoryPressureWatch.h"
#include "engine/log/Log.h"
#include "engine/replay/FrameTape.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/GameSettings.h"
#include "game/shell/FPSDisplay.h"
#include "game/shell/PerformanceSettings.h"
#include "game/shell/SaveWarningPanel.h"
#include "game/shell/SceneHandler.h"
#include "platform/ads/MobileAds.h"

namespace {

void SetUpLog(const Options& o, const std::string& dataDir) {
    // The engine log is on when the player switched it on ("UseLogs") or asked for it.
    const bool on = o.log || engine::PlayerPrefs::GetInt("UseLogs", 0) == 1;
    engine::Log::SetEnabled(on);
    // The file is there for a log the hidden developer switch turns on later in the run, too.
    engine::Log::AddSink(std::make_shared<engine::FileSink>(dataDir + "/blendin.log"));
    if (o.log) engine::Log::AddSink(std::make_shared<engine::StderrSink>());
}

// The content's other scenes (line-ups, tools) follow the game's four in the build list.
void AddContentScenes() {
    std::vector<std::string> list = engine::SceneManager::BuildList();
    std::vector<std::string> extra;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator((engine::Resources::Root() / "scenes").string(), ec))
        if (f.path().extension() == ".json") {
            const std::string name = f.path().stem().string();
            if (std::find(list.begin(), list.end(), name) == list.end()) extra.push_back(name);
        }
    std::sort(extra.begin(), extra.end());
    list.insert(list.end(), extra.begin(), extra.end());
    engine::SceneManager::SetBuildList(list);
}

std::string FirstScene(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    // A missing Splash file is a content error at its load, not a reason to skip it.
    return engine::SceneManager::BuildIndexOf("Splash") >= 0
               ? "Splash"
               : (SceneHandler::SceneToLoad() == AllScenes::Lawn ? "Lawn" : "Kitchen");
}

}  // namespace

int RunGame(const Options& o, const std::string& dataDir, const std::string& saveProblem, GameTape* tape) {
    SetUpLog(o, dataDir);
    engine::Engine engine;
    const ReplayPlan* plan = tape ? tape->plan : nullptr;
    if (plan) {
        // The recorded machine: the game reads its memory and language.
        engine::Device::SetMemoryOverride(plan->memoryMB);
        engine::Device::SetLanguageOverride(plan->language);
    }
    if (tape && !tape->recordTo.empty()) {
        AddMachineFacts(tape->header);
        std::string error;
        if (!tape->tape.StartRecording(tape->recordTo, tape->header, error)) {
            std::cerr << "blendin: option --record: " << error << "\n";
            return 2;
        }
    }
    SetUpWorld(engine, o);
    GameSettings::Load();
    PerformanceSettings::SetCommandLineQuality(o.quality);
    // The splash's settings component chooses again; a run that starts in another scene has this one.
    PerformanceSettings::ApplyProfile(PerformanceSettings::ChooseProfile());
    AddContentScenes();
    // Coming back to the window is coming back to the app: the ad network hears of it (app-open ads).
    // It arrives as input, so that a recording has it at its frame.
    engine.InputData().onFocusChanged = [](bool focused) {
        platform::MobileAds::RaiseAppState(focused ? platform::AdmobAppState::Foreground
                                                   : platform::AdmobAppState::Background);
    };
    const bool replaying = plan != nullptr;
    // A replay starts the way the recorded run did, whichever way it is shown.
    const bool queueSplash = replaying ? plan->startsHeadless : o.headless;
    // Only a window that is neither recorded nor replayed hears the system's memory warnings: a
    // headless run's game, and a recorded one's, stays the same whatever else the machine is doing.
    if (!o.headless && !tape) engine.AddSystem<engine::MemoryPressureWatch>();

    const std::string first = queueSplash ? "Splash" : FirstScene(o);
    const int index = engine::SceneManager::BuildIndexOf(first);
    if (index < 0 && !queueSplash) {
        std::string names;
        for (const auto& n : engine::SceneManager::BuildList()) names += (names.empty() ? "" : ", ") + n;
        std::cerr << "blendin: no scene named '" << first << "'; scenes: " << names << "\n";
        return 2;
    }
    if (tape) engine.SetTape(&tape->tape);
    if (o.headless) return RunHeadless(engine, o, std::cout, std::cerr, queueSplash ? -1 : index);
    engine::WindowedOptions w;
    w.screenshotPath = o.screenshot;
    w.screenshotAfterSeconds = o.after.value_or(0.0f);
    w.benchFrames = o.benchFrames.value_or(0);
    w.fixedStep = !o.screenshot.empty() || w.benchFrames > 0;
    // A replay ends where its recording ended.
    if (replaying) w.finished = [tape] { return tape->tape.Finished(); };
    // The player's fullscreen, except for runs nobody watches.
    w.fullscreen = GameSettings::Current().Fullscreen && !w.fixedStep;
    std::unique_ptr<bot::Bot> player;
    if (o.bot) {
        player = std::make_unique<bot::Bot>(o.seed.value_or(0x5eedULL));
        player->PreferTurnOver(o.turnover);
        int scene = engine::SceneManager::GetActiveScene().buildIndex();
        w.beforeFrame = [&engine, &player, scene](float dt) mutable {
            if (engine::SceneManager::GetActiveScene().buildIndex() != scene) {
                scene = engine::SceneManager::GetActiveScene().buildIndex();
                player->SceneChanged();
            }
            player->Act(engine, dt);
        };
    }
    // The first scene loads while the window opens.
    w.prepare = [&engine, index, queueSplash, &saveProblem, &dataDir] {
        try {
            if (queueSplash)
                engine::SceneManager::LoadScene(static_cast<int>(AllScenes::Splash));
            else
                engine.LoadSceneNow(index);
            // The splash carries the frame-time counter (F3); a run that starts elsewhere gets the same.
            if (!queueSplash && index != static_cast<int>(AllScenes::Splash)) FPSDisplay::CreateIfNone();
            if (!saveProblem.empty()) SaveWarningPanel::Show("Data folder: " + dataDir, "Why: " + saveProblem);
            return true;
        } catch (const engine::ContentError& e) {
            std::cerr << "blendin: " << e.what() << "\n";
            return false;
        }
    };
    try {
        return RunInWindow(engine, w);
    } catch (const engine::ContentError& e) {
        std::cerr << "blendin: " << e.what() << "\n";
        return 1;
    }
}
