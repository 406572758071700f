/*
 * Writes a materials file and a scene, loads both, and checks which material each renderer ends up
 * with. Renderers are compared by material address, so sharing is proved and not just equal looks.
 * The loaded library is then written out, parsed again and compared entry by entry. A second group
 * of tests feeds in one fault at a time and expects the load to return the exact message for it.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

class MaterialContent : public ::testing::Test {
protected:
    MaterialContent() { RegisterEngineComponents(); }
    // Takes the scene's objects as JSON already joined by commas, and returns the load error,
    // which is empty on success.
    std::string Load(const std::string& objects) {
        return folder.LoadError(engine, R"({ "objects": [ )" + objects + " ] }");
    }
    // Callers use the result without a check, so the name must be one that was given to Shape in
    // the same scene.
    MeshRenderer* Renderer(const std::string& name) {
        for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects())
            if (go->name == name) return go->GetComponent<MeshRenderer>();
        return nullptr;
    }
    // The fields go straight after the type's value, so they must be empty or start with a comma:
    // for example , "color": "#ff0000" gives { "type": "MeshRenderer" , "color": "#ff0000" }.
    static std::string Shape(const std::string& name, const std::string& fields) {
        return R"({ "name": ")" + name + R"(", "components": [ { "type": "MeshRenderer" )" + fields + " } ] }";
    }

    Engine engine;
    ContentFolder folder;
};

TEST_F(MaterialContent, RenderersOfOneColourShareItsMaterialAndNamedOnesTheFilesEntry) {
    // Has to be written before the load that reads it. Glass and Sign are picked by name from a
    // renderer's "material" field. The other two entries are named the way the library names a
    // plain colour's material, so renderers that give just that colour pick them up.
    folder.Write("materials.json", R"({ "materials": [
        { "name": "Glass", "color": "#ccddff59" },
        { "name": "Sign", "shader": "Unlit/Color", "color": "#ffe633", "renderQueue": 2450 },
        { "name": "#00ff00ff", "shader": "Mobile/Diffuse", "color": "#00ff00" },
        { "name": "#0000ffff unlit", "renderQueue": 2100 } ] })");
    // A and B differ in nothing but name, and Lamp differs from them just by "lit". Plain gives no
    // fields at all, to show the default. The ASSERT guards the lookups below, which rely on every
    // object having loaded.
    ASSERT_EQ(Load(Shape("A", R"(, "color": "#ff0000")") + "," + Shape("B", R"(, "color": "#ff0000")") + "," +
                   Shape("Lamp", R"(, "color": "#ff0000", "lit": false)") + "," +
                   Shape("Window", R"(, "material": "Glass")") + "," + Shape("Board", R"(, "material": "Sign")") + "," +
                   Shape("Lawn", R"(, "color": "#00ff00")") + "," + Shape("Plain", "") + "," +
                   Shape("Glow", R"(, "color": "#0000ff", "lit": false)")),
              "");
    const Material* red = Renderer("A")->sharedMaterial();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(Renderer("B")->sharedMaterial(), red) << "one colour, one material";
    // The name is the full eight-digit colour, so "#ff0000" gains the alpha ff.
    EXPECT_EQ(red->name(), "#ff0000ff");
    EXPECT_EQ(red->shader().name(), "Standard");
    EXPECT_EQ(red->renderQueue(), RenderQueue::kGeometry);
    const Material* lamp = Renderer("Lamp")->sharedMaterial();
    // Same red, but unlit: the lighting choice is part of what decides sharing, since the two need
    // different shaders.
    EXPECT_NE(lamp, red);
    EXPECT_EQ(lamp->shader().name(), "Unlit/Color");

    const Material* glass = Renderer("Window")->sharedMaterial();
    EXPECT_EQ(glass->name(), "Glass");
    // Glass sets no queue in the file. Its alpha of 59 hex is 89 of 255, about 0.35, and being
    // below full it moves the material to the transparent queue.
    EXPECT_EQ(glass->renderQueue(), RenderQueue::kTransparentDefault) << "see-through colour, transparent queue";
    EXPECT_TRUE(glass->transparent());
    const Material* sign = Renderer("Board")->sharedMaterial();
    // Here the file's own 2450 is used, and a material at that queue still does not count as
    // transparent.
    EXPECT_EQ(sign->renderQueue(), RenderQueue::kAlphaTest);
    EXPECT_FALSE(sign->transparent());
    EXPECT_EQ(Renderer("Lawn")->sharedMaterial()->shader().name(), "Mobile/Diffuse")
        << "the file's entry stands in for the colour's own material";
    // With neither a colour nor a material given, the renderer gets opaque white.
    EXPECT_EQ(Renderer("Plain")->sharedMaterial()->name(), "#ffffffff");
    const Material* glow = Renderer("Glow")->sharedMaterial();
    // This entry writes just a name and a queue. The blue comes from the colour in the name and
    // the Unlit/Color shader from its " unlit" ending, while 2100 is taken from the file.
    EXPECT_EQ(glow->name(), "#0000ffff unlit");
    EXPECT_EQ(glow->color(), Color(0, 0, 1, 1)) << "an entry named for a colour draws that colour";
    EXPECT_EQ(glow->renderQueue(), 2100);
    EXPECT_EQ(glow->shader().name(), "Unlit/Color");

    // What the file writes reads back the same.
    auto back = MaterialFile::Parse(MaterialFile::Write(MaterialLibrary::All()), "again.json");
    // Equal counts matter because the loop below walks just the parsed list; a material dropped in
    // writing would otherwise go unnoticed. Two materials of one name are refused by the parser,
    // so finding each name means the sets match.
    ASSERT_EQ(back.size(), MaterialLibrary::All().size());
    for (const auto& m : back) {
        const auto was = MaterialLibrary::Find(m->name());
        // An ASSERT, since the checks after it dereference the material found.
        ASSERT_NE(was, nullptr) << m->name();
        EXPECT_EQ(m->shader().name(), was->shader().name());
        EXPECT_EQ(m->renderQueue(), was->renderQueue());
        EXPECT_EQ(m->color(), was->color());
    }
}

// One fault, either in the materials file or in the renderer's fields, and the full message
// expected for it.
struct BrokenMaterials {
    const char* name;
    const char* file;  // materials.json, or null for none
    // Handed to Shape, so the same leading comma rule holds. An empty text leaves a valid
    // renderer, so the error can come just from the materials file.
    const char* fields;
    const char* message;
};

class BrokenMaterial : public MaterialContent, public ::testing::WithParamInterface<BrokenMaterials> {};

TEST_P(BrokenMaterial, StopsTheLoadNamingTheFileAndTheFault) {
    const BrokenMaterials& c = GetParam();
    // With null no file is written, which is how a renderer can ask for a material when there is
    // no entry to find.
    if (c.file) folder.Write("materials.json", c.file);
    EXPECT_EQ(Load(Shape("A", c.fields)), c.message);
}

// Most faults name the material, but an entry without a name is reported by position, counted from
// 1. The queue cases sit outside the rule in two ways: 6000 is above 5000, and 2000.5 is in range
// but not whole. In the colour clash, "#00ff00" is widened to #00ff00ff before it is compared with
// the name #ff0000ff.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenMaterial,
    ::testing::Values(
        BrokenMaterials{"UnknownShader", R"({ "materials": [ { "name": "Wood", "shader": "Toon" } ] })", "",
                        "content/materials.json: material \"Wood\": unknown shader \"Toon\" (known: Standard, "
                        "Mobile/Diffuse, Unlit/Color)"},
        BrokenMaterials{"QueueTooHigh", R"({ "materials": [ { "name": "Wood", "renderQueue": 6000 } ] })", "",
                        "content/materials.json: material \"Wood\": \"renderQueue\" must be a whole number from 0 "
                        "to 5000, got 6000"},
        BrokenMaterials{"QueueNotWhole", R"({ "materials": [ { "name": "Wood", "renderQueue": 2000.5 } ] })", "",
                        "content/materials.json: material \"Wood\": \"renderQueue\" must be a whole number from 0 "
                        "to 5000, got 2000.5"},
        BrokenMaterials{"TwoOfOneName", R"({ "materials": [ { "name": "Wood" }, { "name": "Wood" } ] })", "",
                        "content/materials.json: material \"Wood\": a second material of this name"},
        BrokenMaterials{"NoName", R"({ "materials": [ { "shader": "Standard" } ] })", "",
                        "content/materials.json: material 1: \"name\" must be a text that is not empty"},
        BrokenMaterials{"UnknownKey", R"({ "materials": [ { "name": "Wood", "colour": "#ffffff" } ] })", "",
                        "content/materials.json: material \"Wood\": unknown key \"colour\" (a material has name, "
                        "shader, color, renderQueue)"},
        BrokenMaterials{"BadColour", R"({ "materials": [ { "name": "Wood", "color": [1, 0, 0] } ] })", "",
                        "content/materials.json: material \"Wood\": \"color\" must be \"#rrggbb\" or "
                        "\"#rrggbbaa\", got [1,0,0]"},
        BrokenMaterials{"ColourNameOtherColour", R"({ "materials": [ { "name": "#ff0000ff", "color": "#00ff00" } ] })",
                        "",
                        "content/materials.json: material \"#ff0000ff\": named for the colour #ff0000ff but its "
                        "\"color\" is #00ff00ff"},
        BrokenMaterials{"NotAList", R"({ "materials": { "name": "Wood" } })", "",
                        "content/materials.json: expected an object {\"materials\": [...]}"},
        BrokenMaterials{"NoSuchMaterial", nullptr, R"(, "material": "Marble")",
                        "content/scenes/Test.json: object \"A\": field \"material\" of MeshRenderer: no material "
                        "\"Marble\" in content/materials.json"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
