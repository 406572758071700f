#include "app/GameApp.h"

#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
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
    engine::Random::InitState(o.seed.value_or(0x5eedULL));
    engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
    engine::Device::SetOffline(o.offline);
    if (!o.headless) {
        std::cerr << "blendin: the window is not built yet; run with --headless\n";
        return 2;
    }
    return 0;
}
