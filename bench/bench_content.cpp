// Content: building a setting from its file, instancing a prop template, and the inspector's
// text of every designer field of a built scene.
#include <benchmark/benchmark.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "game/level/LevelRegistration.h"

namespace {

using namespace engine;

// An engine on the real content folder with every setting in the build list.
struct ContentWorld {
    ContentWorld() {
        RegisterEngineComponents();
        RegisterLevelComponents();
        Resources::SetRoot(BLENDIN_CONTENT_DIR);
        SceneManager::SetBuildList({"Kitchen", "Lawn"});
        ContentLoader::Install();
    }
    Engine engine;
};

// A whole scene load: the old scene goes, the file is read, parsed, checked and built. Templates stay
// cached between loads, as they do in the game.
void BM_LoadSetting(benchmark::State& state) {
    ContentWorld w;
    const int index = static_cast<int>(state.range(0));
    w.engine.LoadSceneNow(index);
    for (auto _ : state) {
        w.engine.LoadSceneNow(index);
        benchmark::DoNotOptimize(w.engine.ObjectCount());
    }
    state.counters["objects"] = static_cast<double>(w.engine.ObjectCount());
    state.SetLabel(SceneManager::BuildList()[static_cast<size_t>(index)]);
}
BENCHMARK(BM_LoadSetting)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a shape change costs in content terms: one prop template instanced and removed.
void BM_InstantiateProp(benchmark::State& state) {
    ContentWorld w;
    auto teapot = Resources::LoadTemplate("Props/Teapot");
    for (auto _ : state) {
        GameObject* go = Object::Instantiate(*teapot);
        Object::Destroy(go);
        w.engine.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_InstantiateProp)->Unit(benchmark::kMicrosecond);

// The debug inspector listing every registered component of the Kitchen with its field values.
void BM_InspectorText(benchmark::State& state) {
    ContentWorld w;
    w.engine.LoadSceneNow(0);
    size_t chars = 0;
    for (auto _ : state) {
        chars = 0;
        for (Component* c : w.engine.Components()) {
            if (!c) continue;
            const ComponentType* t = ComponentRegistry::TypeOf(*c);
            if (!t) continue;
            for (const FieldInfo& f : t->fields) chars += f.ToText(*c).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.counters["chars"] = static_cast<double>(chars);
}
BENCHMARK(BM_InspectorText)->Unit(benchmark::kMillisecond);

}  // namespace
