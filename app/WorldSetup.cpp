/*
 * Prepares a fresh engine so that a scene can be loaded. The seed, content root, offline state and
 * phone services come first, then the engine's systems, the component types, the content loader
 * and last the build list. RunToolCommand looks up and loads its scene after this call and relies
 * on all of that being in place.
 */
#include "app/WorldSetup.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/PhoneServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/SaveProblemWatch.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UISystem.h"
#include "frontend/PictureSizes.h"
#include "frontend/SoundSynth.h"
#include "game/level/LevelRegistration.h"
#include "game/monetization/ServicesRegistration.h"
#include "game/monetization/MonetizationRegistration.h"
#include "game/shell/SaveWarningPanel.h"
#include "game/shell/ShellRegistration.h"
#include "game/turnover/TurnOverRegistration.h"

// Built navigation meshes are a cache: $XDG_CACHE_HOME/blendin/navmesh, else ~/.cache/blendin/navmesh.
static std::filesystem::path NavMeshStoreFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is passed over, as the XDG base directory rules ask: cache/tmp falls
    // through to HOME.
    if (cache && *cache == '/') return std::filesystem::path(cache) / "blendin" / "navmesh";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::filesystem::path(home) / ".cache" / "blendin" / "navmesh";
    // Neither variable holds an absolute path, so the store is given an empty folder path.
    return {};
}

void SetUpWorld(engine::Engine& engine, const Options& o) {
    // The fallback seed is the one MakeRecordingHeader writes down; changing one alone would give
    // a seedless recording other random numbers on replay.
    engine::Random::InitState(o.seed.value_or(0x5eedULL));
    // BLENDIN_CONTENT points a content author's build at a working copy of the content.
    const char* content = std::getenv("BLENDIN_CONTENT");
    // An empty variable counts as unset and gives the folder built into the program.
    engine::Resources::SetRoot(content && *content ? content : BLENDIN_CONTENT_DIR);
    engine::Device::SetOffline(o.offline);
    SetUpPhoneServices(o);
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::NavMeshSystem>()->SetStoreFolder(NavMeshStoreFolder());
    engine.AddSystem<engine::UISystem>();
    engine.AddSystem<engine::UINavigation>();
    engine.AddSystem<engine::AudioSystem>();
    engine.AddSystem<engine::SaveProblemWatch>(&SaveWarningPanel::ShowSaveProblem);
    engine::RegisterEngineComponents();
    RegisterLevelComponents();
    RegisterShellComponents();
    RegisterTurnOverComponents();
    RegisterServicesComponents();
    RegisterMonetizationComponents();
    engine::ContentLoader::Install(true);
    // Picture sizes and clip lengths are facts of the front end's drawn pictures and synthesised
    // sounds; headless runs need them too, so that both play the same game.
    engine::PictureSizes::RegisterNaturalSizes();
    engine::SoundSynth::RegisterClipLengths();
    // The names are copied into a fresh vector; RunToolCommand later extends the list when its
    // scene is not among them.
    engine::SceneManager::SetBuildList(std::vector<std::string>(std::begin(kBuildList), std::end(kBuildList)));
}
