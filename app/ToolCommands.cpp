/*
 * Runs the material tools on one scene without playing it. RunToolCommand parses the words, sets
 * up a headless world, loads the scene with logging off, picks the object to work below through
 * Target and hands it to an Optimize_Materials or ChangeShader component. What is logged from then
 * on goes through ToolSink to the output streams, and an error among it makes the ChangeShader
 * commands end with 1. With --write, WriteMaterials merges the converted materials into the
 * content folder's materials file.
 */
#include "app/ToolCommands.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/WorldSetup.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/MaterialFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/ChangeShader.h"
#include "game/shell/Optimize_Materials.h"

namespace {

struct ToolOptions {
    std::string command, scene, object;
    // Unset when not given, so that RunToolCommand can keep the component's own shaders.
    std::optional<std::string> from, to;
    bool write = false;
    bool activeOnly = false;
};

// The tools' log lines, as they come: information to `out`, warnings and errors to `err`.
class ToolSink final : public engine::LogSink {
public:
    ToolSink(std::ostream& out, std::ostream& err) : m_Out(out), m_Err(err) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        (level == engine::LogLevel::Info ? m_Out : m_Err) << text << "\n";
        // Stays set once an error came; RunToolCommand reads it after the component has run.
        if (level == engine::LogLevel::Error) errors = true;
    }
    bool errors = false;

private:
    std::ostream &m_Out, &m_Err;
};

// Fills t and returns an empty text, or returns the problem, in which case t may be half filled.
std::string Parse(const std::vector<std::string>& args, ToolOptions& t) {
    if (args.empty()) return "tool needs a command: shaders, change-shader or render-queues";
    t.command = args[0];
    if (t.command != "shaders" && t.command != "change-shader" && t.command != "render-queues")
        return "unknown tool \"" + t.command + "\": shaders, change-shader or render-queues";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) -> std::string {
            // A following word that begins with two dashes is not taken as a value: for --scene
            // --object Box the complaint is that --scene needs one.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return "option " + a + " needs a value";
            // Steps the loop's own i onto the value, so that it is not read as an option next.
            into = args[++i];
            return "";
        };
        std::string problem, text;
        const bool convert = t.command == "change-shader";
        if (a == "--scene") {
            problem = value(t.scene);
        } else if (a == "--object") {
            problem = value(t.object);
        } else if (a == "--from" && convert) {
            problem = value(text);
            t.from = text;
        } else if (a == "--to" && convert) {
            problem = value(text);
            t.to = text;
        } else if (a == "--write" && convert) {
            t.write = true;
        } else if (a == "--active-only" && t.command == "render-queues") {
            t.activeOnly = true;
        } else {
            return "option " + a + " does not go with tool " + t.command;
        }
        if (!problem.empty()) return problem;
    }
    if (t.scene.empty()) return "tool " + t.command + " needs --scene NAME";
    return "";
}

// The object the tool works below: --object's, else one holding the whole scene.
engine::GameObject* Target(const ToolOptions& t, std::ostream& err) {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    if (!t.object.empty()) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (root->name == t.object) return root;
            // The slash keeps root Room from matching Room2/Cup. For Room/Table/Cup the prefix is
            // Room/ and the search below that root is for Table/Cup; when it finds nothing, the
            // later roots are still tried.
            const std::string prefix = root->name + "/";
            if (t.object.rfind(prefix, 0) == 0)
                if (engine::Transform* found = root->transform().Find(t.object.substr(prefix.size())))
                    return &found->gameObject();
        }
        err << "blendin: tool: scene " << t.scene << " has no object \"" << t.object << "\"\n";
        return nullptr;
    }
    // Taken before the holder is created, so the holder cannot be in the list and be made its own
    // parent.
    const std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
    engine::GameObject* all = engine::GameObject::Create("Scene " + t.scene);
    for (engine::GameObject* root : roots) root->transform().SetParent(&all->transform(), true);
    return all;
}

// Puts the converted materials into the content folder's materials file, beside those it holds.
bool WriteMaterials(const std::vector<std::shared_ptr<engine::Material>>& converted, std::ostream& out,
                    std::ostream& err) {
    const std::filesystem::path path = engine::Resources::Root() / engine::MaterialFile::kPath;
    const std::string label = engine::ContentLoader::FileLabel(engine::MaterialFile::kPath);
    std::vector<std::shared_ptr<engine::Material>> all;
    // When no text loads, the list starts empty and the converted materials become the whole file.
    if (std::optional<std::string> text = engine::Resources::LoadText(engine::MaterialFile::kPath))
        all = engine::MaterialFile::Parse(*text, label);
    for (const auto& m : converted) {
        bool replaced = false;
        // There is no early exit: if several held entries share the name, each is replaced.
        for (auto& held : all)
            if (held->name() == m->name()) {
                held = m;
                replaced = true;
            }
        if (!replaced) all.push_back(m);
    }
    // Written beside the target and then renamed over it, so a write that breaks off leaves the
    // old file whole. Sharing the folder keeps the rename within one file system.
    const std::filesystem::path temp = path.string() + ".new";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << engine::MaterialFile::Write(all);
        // Flushing here brings a late write error, such as a full disk, to light before the
        // rename; the end of the block then closes the file.
        if (!file.flush()) {
            err << "blendin: tool: cannot write " << temp.string() << "\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        err << "blendin: tool: cannot replace " << label << ": " << ec.message() << "\n";
        std::filesystem::remove(temp, ec);
        return false;
    }
    out << "wrote " << label << " (" << all.size() << " materials)\n";
    return true;
}

}  // namespace

std::string ToolUsage() {
    return "       blendin tool shaders --scene NAME [--object PATH]\n"
           "       blendin tool change-shader --scene NAME [--object PATH] [--from SHADER] [--to SHADER] [--write]\n"
           "       blendin tool render-queues --scene NAME [--object PATH] [--active-only]\n";
}

int RunToolCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ToolOptions t;
    if (std::string problem = Parse(args, t); !problem.empty()) {
        err << "blendin: " << problem << "\n" << ToolUsage();
        return 2;
    }
    engine::Engine engine;
    Options world;
    world.headless = true;  // nobody sits at a tool: it starts no desktop programs
    SetUpWorld(engine, world);
    auto sink = std::make_shared<ToolSink>(out, err);
    engine::Log::SetEnabled(false);
    try {
        if (!engine::ContentLoader::HasScene(t.scene)) {
            err << "blendin: tool: no scene \"" << t.scene << "\" in " << engine::ContentLoader::FileLabel("scenes")
                << "\n";
            return 2;
        }
        std::vector<std::string> list = engine::SceneManager::BuildList();
        // Loading goes by build index, so a scene that is in the content but not in the build list
        // is appended first.
        if (engine::SceneManager::BuildIndexOf(t.scene) < 0) {
            list.push_back(t.scene);
            engine::SceneManager::SetBuildList(list);
        }
        engine.LoadSceneNow(engine::SceneManager::BuildIndexOf(t.scene));
    } catch (const engine::ContentError& e) {
        err << "blendin: " << e.what() << "\n";
        return 1;
    }
    engine::GameObject* target = Target(t, err);
    // Target returns null when --object names nothing in the scene, hence the exit code for a bad
    // command.
    if (!target) return 2;
    // The loading scene's own lines stay out of the tool's.
    engine::Log::AddSink(sink);
    engine::Log::SetEnabled(true);

    if (t.command == "render-queues") {
        auto* tool = target->AddComponent<Optimize_Materials>();
        tool->InlcudeInactive = !t.activeOnly;
        tool->FetchChildMaterials();
        // The references are weak: a material that is already gone gets no row.
        for (const SharedMaterial& s : tool->allMaterials)
            if (auto m = s.material.lock())
                out << s.renderQueue << "  " << m->name() << "  " << m->shader().name() << "\n";
        out << tool->allMaterials.size() << " materials\n";
        return 0;
    }
    // A ChangeShader the scene carries on the object keeps its own shaders unless told others.
    ChangeShader* tool = target->GetComponent<ChangeShader>();
    if (!tool) tool = target->AddComponent<ChangeShader>();
    if (t.command == "shaders") {
        // Nothing is printed here directly; what the component logs reaches the user through the
        // sink.
        tool->GetShadersName();
        return sink->errors ? 1 : 0;
    }
    if (t.from) tool->fromShader = *t.from;
    if (t.to) tool->toShader = *t.to;
    tool->ConvertShader();
    // Checked before the write, so a conversion that logged an error leaves the materials file as
    // it was.
    if (sink->errors) return 1;
    if (t.write && !tool->listMat.empty()) {
        // WriteMaterials parses the existing file before it writes, so a ContentError from that
        // leaves the file untouched.
        try {
            if (!WriteMaterials(tool->listMat, out, err)) return 1;
        } catch (const engine::ContentError& e) {
            err << "blendin: " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}
