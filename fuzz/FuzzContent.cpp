// Content files: any bytes as a scene and as a template, on the game's own components and
// templates. A load either builds or stops with a ContentError; nothing else may happen.
#include <cstdint>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelRegistration.h"
#include "game/monetization/ServicesRegistration.h"
#include "game/shell/ShellRegistration.h"
#include "game/turnover/TurnOverRegistration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Engine engine;
    engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
    // As the game sets up its world: the registrations belong to the engine that runs.
    engine::RegisterEngineComponents();
    RegisterLevelComponents();
    RegisterShellComponents();
    RegisterTurnOverComponents();
    RegisterServicesComponents();
    engine::ContentLoader::Install();
    engine::SceneManager::SetBuildList({"Fuzz"});
    engine::SceneManager::SetSceneBuilder(
        [&](engine::Scene& scene) { engine::ContentLoader::BuildSceneFromText(scene, text, "fuzz/scene.json"); });
    try {
        engine.LoadSceneNow(0);
    } catch (const engine::ContentError&) {
    }
    try {
        if (auto t = engine::ContentLoader::TemplateFromText(text, "fuzz/template.json"))
            engine::Object::Instantiate(*t);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
