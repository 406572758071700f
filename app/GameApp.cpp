#include "app/GameApp.h"

#include <iostream>
#include <memory>

#include "app/HeadlessRunner.h"
#include "app/WorldSetup.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace {

void SetUpLog(const Options& o, const std::string& dataDir) {
    // The engine log is on when the player switched it on ("UseLogs") or asked for it.
    const bool on = o.log || engine::PlayerPrefs::GetInt("UseLogs", 0) == 1;
    engine::Log::SetEnabled(on);
    if (!on) return;
    engine::Log::AddSink(std::make_shared<engine::FileSink>(dataDir + "/blendin.log"));
    if (o.log) engine::Log::AddSink(std::make_shared<engine::StderrSink>());
}

}  // namespace

int RunGame(const Options& o, const std::string& dataDir) {
    SetUpLog(o, dataDir);
    engine::Engine engine;
    SetUpWorld(engine, o);
    if (o.headless) return RunHeadless(engine, o, std::cout, std::cerr);
    std::cerr << "blendin: the window is not built yet; run with --headless\n";
    return 2;
}
