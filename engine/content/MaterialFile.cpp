/*
 * Turns the text of a materials file into Material objects, and a list of materials back into such
 * text. EnsureRead loads the text, hands it to Parse and adds each result to the MaterialLibrary,
 * with a flag in the shared ResourcesState keeping this to one successful pass. Parse is strict:
 * an unknown key, a wrong type or a repeated name throws a ContentError, so a caller gets the
 * complete list or nothing. Write puts out the same four keys that Parse accepts.
 */
#include "engine/content/MaterialFile.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/ColorText.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {

using nlohmann::json;

// The flag is set last, so a ContentError from Parse leaves it unset and the next call tries
// again. Parse finishes before the first Add, so a broken file puts none of its materials in the
// library. A missing file still sets the flag and is not looked for again.
void MaterialFile::EnsureRead() {
    ResourcesState& r = Engine::Get().ResourcesData();
    if (r.materialFileRead) return;
    if (std::optional<std::string> text = Resources::LoadText(kPath))
        for (auto& m : Parse(*text, ContentLoader::FileLabel(kPath))) MaterialLibrary::Add(std::move(m));
    r.materialFileRead = true;
}

std::vector<std::shared_ptr<Material>> MaterialFile::Parse(const std::string& text, const std::string& file) {
    const json doc = ContentLoader::ReadJson(text, file);
    // The order of these tests matters: indexing a const json object by a key it lacks is
    // undefined, so contains must come before doc["materials"].
    if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_array())
        throw ContentError(file, "", "", "expected an object {\"materials\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "materials") throw ContentError(file, "", "", "unknown key \"" + it.key() + "\"");

    std::vector<std::shared_ptr<Material>> out;
    std::set<std::string> names;
    const json& list = doc["materials"];
    for (size_t i = 0; i < list.size(); ++i) {
        // Errors name the entry by its position, counted from 1, until its name is known. The fail
        // lambda captures where by reference, so later messages carry the name instead.
        const json& e = list[i];
        std::string where = "material " + std::to_string(i + 1);
        auto fail = [&](const std::string& what) { throw ContentError(file, "", where, what); };
        if (!e.is_object()) fail("expected an object {\"name\": ..., \"shader\": ...}");
        if (!e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty())
            fail("\"name\" must be a text that is not empty");
        const std::string name = e["name"].get<std::string>();
        where = "material \"" + name + "\"";
        // insert reports false when the name is already in the set. The comparison is exact, so
        // "Glass" and "glass" are two materials.
        if (!names.insert(name).second) fail("a second material of this name");

        // These hold for keys the entry leaves out. queue stays empty rather than taking a number,
        // so that "not given" can be told apart from any real queue.
        const Shader* shader = &Shader::Standard();
        Color color = Color::White();
        std::optional<int> queue;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& key = it.key();
            const json& v = *it;
            if (key == "name") continue;
            if (key == "shader") {
                if (!v.is_string()) fail("\"shader\" must be a shader's name (" + Shader::Names() + ")");
                shader = Shader::Find(v.get<std::string>());
                if (!shader) fail("unknown shader \"" + v.get<std::string>() + "\" (known: " + Shader::Names() + ")");
            } else if (key == "color") {
                std::optional<Color> c = v.is_string() ? ParseColorText(v.get<std::string>()) : std::nullopt;
                if (!c) fail("\"color\" must be \"#rrggbb\" or \"#rrggbbaa\", got " + v.dump());
                color = *c;
            } else if (key == "renderQueue") {
                // The range is checked as long long before the cast to int, so 4294967296 is
                // refused instead of wrapping to 0. A number written as 3000.0 is a float in JSON
                // and is refused too.
                if (!v.is_number_integer() || v.get<long long>() < RenderQueue::kMin ||
                    v.get<long long>() > RenderQueue::kMax)
                    fail("\"renderQueue\" must be a whole number from " + std::to_string(RenderQueue::kMin) + " to " +
                         std::to_string(RenderQueue::kMax) + ", got " + v.dump());
                queue = static_cast<int>(v.get<long long>());
            } else {
                fail("unknown key \"" + key + "\" (a material has name, shader, color, renderQueue)");
            }
        }
        // An entry named for a colour's own material stands in for that colour: it draws it.
        const std::string colourPart =
            name.size() > 6 && name.compare(name.size() - 6, 6, " unlit") == 0 ? name.substr(0, name.size() - 6) : name;
        // Only nine characters, "#" and eight digits, can name a colour's material. "#ffe633ff
        // unlit" has 15, loses the 6 of " unlit" and leaves "#ffe633ff"; a name such as "Glass"
        // skips this block.
        if (std::optional<Color> named = colourPart.size() == 9 ? ParseColorText(colourPart) : std::nullopt) {
            // The colours' own materials are named in lower case; an upper-case one would stand in for none.
            if (ColorText(*named) != colourPart)
                fail("a colour's material is named in lower case: " + ColorText(*named));
            // What the entry leaves out comes from its name: the colour always, and the unlit
            // shader only when the suffix was cut off, which the differing lengths show. An
            // explicit "shader" wins over the suffix, but an explicit "color" has to agree with
            // the name.
            if (!e.contains("color")) color = *named;
            if (!e.contains("shader") && colourPart.size() != name.size()) shader = &Shader::Unlit();
            if (e.contains("color") && ColorText(color) != colourPart)
                fail("named for the colour " + colourPart + " but its \"color\" is " + ColorText(color));
        }
        auto m = Material::Create(name, *shader, color);
        if (queue) m->SetRenderQueue(*queue);
        out.push_back(std::move(m));
    }
    return out;
}

// Null entries are skipped. The render queue is written even if it was never set by hand, so
// reading the text back sets it explicitly on each material. ordered_json keeps the keys in the
// order they are assigned here, where plain json would sort them.
std::string MaterialFile::Write(const std::vector<std::shared_ptr<Material>>& materials) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& m : materials) {
        if (!m) continue;
        nlohmann::ordered_json e;
        e["name"] = m->name();
        e["shader"] = m->shader().name();
        e["color"] = ColorText(m->color());
        e["renderQueue"] = m->renderQueue();
        list.push_back(std::move(e));
    }
    nlohmann::ordered_json doc;
    doc["materials"] = std::move(list);
    return doc.dump(2) + "\n";
}

}  // namespace engine
