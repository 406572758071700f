#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>
#include <optional>

#include "app/LevelReport.h"
#include "bot/Bot.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/replay/FrameTape.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelBase.h"
#include "game/level/PlayerStats.h"
#include "game/level/LevelInterface.h"
#include "game/monetization/NoInternetPanel.h"
#include "game/shell/SceneHandler.h"
#include "game/turnover/SQ_GameManager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kLevelLimitSeconds = 1800.0;  // no level of the game takes this long
constexpr double kMenuLimitSeconds = 600.0;    // nor a visit to the splash or the menu

bool IsLevelScene(const std::string& name) {
    return name == "Kitchen" || name == "Lawn" || name == "KitchenTurnOver" || name == "LawnTurnOver";
}

// Nothing gives the network back in a headless run, and the no-internet popup holds the game until
// it returns: a run that stands still for that says so, not only that it stood still.
std::string WhyHeld(engine::Engine& engine) {
    if (engine::Device::internetReachability() != engine::NetworkReachability::NotReachable) return "";
    if (engine.FindObjectsOfType<NoInternetPanel>().empty()) return "";
    return ": the run is offline (--offline) and the no-internet popup waits for the network to return";
}

// Watches the level through the game's own state, for the report only; the bot plays it.
class LevelWatch {
public:
    void Begin(int n, const std::string& scene) {
        m_Report = LevelReport{};
        m_Report.n = n;
        m_Report.scene = scene;
        GameData& data = GameData::Instance();
        m_Report.level = data.ActiveMode() ? data.ActiveMode()->SelectedLevel : 0;
        m_Report.coinsBefore = data.Coins;
        m_Ended = false;
        m_Active = true;
        m_DoubleShown = false;
    }
    bool Active() const { return m_Active; }
    const LevelReport& Report() const { return m_Report; }
    bool Ended() const { return m_Ended; }

    void Observe(double dt) {
        if (!m_Active) return;
        m_Report.simSeconds += dt;
        LevelInterface* ui = LevelInterface::Current();
        LevelDirector* director = LevelDirector::Current();
        if (auto* hide = dynamic_cast<GamePlayHandler*>(director)) m_Report.role = hide->isPlayerMonster ? "monster" : "hide";
        if (dynamic_cast<SQ_GameManager*>(director)) m_Report.role = "turnover";
        if (!ui || !ui->levelCompleted) return;
        if (!m_Ended) {
            m_Ended = true;
            m_Report.won = ui->LevelStatusText && ui->LevelStatusText->text == "Round Won";
            if (director && director->CurrentLevel) m_Report.reward = director->CurrentLevel->CoinsReward;
            m_Report.board.clear();
            for (const auto& r : ui->AllPlayerFinalData)
                if (r) m_Report.board.push_back({r->PID, r->CaughtStatus});
        }
        // Double coins granted: the control leaves the panel after its reward.
        if (ui->Get2xBtn) {
            const bool shown = ui->Get2xBtn->gameObject().activeInHierarchy();
            if (shown) m_DoubleShown = true;
            if (m_DoubleShown && !shown && ui->GameEndScreen && ui->GameEndScreen->activeInHierarchy())
                m_Report.doubled = m_Report.won;
        }
    }

    LevelReport Finish() {
        m_Active = false;
        m_Report.coins = GameData::Instance().Coins;
        return m_Report;
    }

private:
    LevelReport m_Report;
    bool m_Active = false;
    bool m_Ended = false;
    bool m_DoubleShown = false;
};

}  // namespace

int RunHeadless(engine::Engine& engine, const Options& o, std::ostream& out, std::ostream& err, int loadNow) {
    engine::FrameTape* tape = engine.Tape();
    const bool replaying = tape && tape->playing();
    // A replay plays its frames to the end, whatever number of levels they hold.
    const int levels = replaying ? 0 : o.levels.value_or(1);
    const auto wallStart = std::chrono::steady_clock::now();
    bot::Bot player(o.seed.value_or(0x5eedULL));
    player.PreferTurnOver(o.turnover);
    LevelWatch watch;
    RunSummary summary;

    bool sceneChanged = false;
    engine::SceneManager::AddActiveSceneChanged([&](const engine::SceneInfo&, const engine::SceneInfo&) {
        sceneChanged = true;
    });

    try {
        // Every run starts at the splash and reaches the levels through the menu, as a person does.
        if (loadNow >= 0)
            engine.LoadSceneNow(loadNow);
        else
            engine::SceneManager::LoadScene(static_cast<int>(AllScenes::Splash));
        double outsideLevels = 0.0;
        while (replaying ? !tape->Finished() : (levels == 0 || summary.levels < levels)) {
            if (!replaying) player.Act(engine, kStep);
            engine.Frame(kStep);
            // The frame's own time: a replay of a run in the window has its frames' times.
            const float step = engine.TimeData().unscaledDeltaTime;
            summary.frames++;
            if (!watch.Active()) outsideLevels += step;
            if (sceneChanged) {
                sceneChanged = false;
                outsideLevels = 0.0;
                player.SceneChanged();
                if (watch.Active()) {
                    if (watch.Ended()) {
                        const LevelReport r = watch.Finish();
                        out << r.ToJson() << "\n" << std::flush;
                        summary.levels++;
                        (r.won ? summary.won : summary.lost)++;
                        summary.simSeconds += r.simSeconds;
                    } else {
                        watch.Finish();  // restarted before its end: not a finished level
                    }
                }
                const std::string name = engine::SceneManager::GetActiveScene().name();
                // --levels 0: the menu's first frame has run.
                if (!replaying && levels == 0 && name == "MainMenu") break;
                if (levels > 0 && summary.levels >= levels) break;
                if (IsLevelScene(name)) watch.Begin(summary.levels + 1, name);
            }
            if (outsideLevels > kMenuLimitSeconds) {
                err << "blendin: stuck on the " << engine::SceneManager::GetActiveScene().name() << " screen for "
                    << kMenuLimitSeconds << " s" << WhyHeld(engine) << "\n";
                return 1;
            }
            watch.Observe(step);
            if (watch.Active() && !watch.Ended() && watch.Report().simSeconds > kLevelLimitSeconds) {
                err << "blendin: level " << summary.levels + 1 << " did not end within " << kLevelLimitSeconds
                    << " s of game time" << WhyHeld(engine) << "\n";
                return 1;
            }
        }
    } catch (const engine::ContentError& e) {
        err << "blendin: " << e.what() << "\n";
        return 1;
    }
    summary.coins = GameData::Instance().Coins;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out << summary.ToJson() << "\n";
    return 0;
}
