/*
 * Writes JSON scenes and templates into a temporary content folder, loads them through the engine
 * and checks the objects that come out or the exact error text. The usual path is LoadError, which
 * stores the text as scene Test, loads it and returns the loader's message, empty on success.
 * Templates are reached by reference from a scene or directly through Resources. The later tests
 * load repeatedly and change files or declarations in between, where the order of emptying the
 * scene, dropping unused templates and loading again decides what is being tested.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ContentFolder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

enum class Shape { Round, Square };

// Awake notes whether the bulb was already there, which lets a test tell that references are
// filled in before Awake runs.
class Lamp : public Component {
public:
    float brightness = 1;
    Color tint;
    Shape shape = Shape::Round;
    Ref<GameObject> bulb;
    bool bulbSetAtAwake = false;
    void Awake() override { bulbSetAtAwake = static_cast<bool>(bulb); }
};

// Has one field of each remaining kind the loader must fill: a number, a text, a component
// reference, a list of objects and a template. Its shared pointer to the template also keeps that
// template in use for as long as the component lives.
class Switch : public Component {
public:
    int count = 0;
    std::string label;
    Ref<Lamp> lamp;
    std::vector<Ref<GameObject>> stops;
    std::shared_ptr<Template> spare;
    bool lampSetAtAwake = false;
    void Awake() override { lampSetAtAwake = static_cast<bool>(lamp); }
};

// Has no fields, so its mere presence on an object is what a test can check.
class Marker : public Component {};

// The names given here are the keys used in the JSON, and their order is the order in which the
// unknown-field message lists them.
void DeclareTestTypes() {
    ComponentRegistry::Declare<Lamp>("Lamp")
        .Float("brightness", &Lamp::brightness)
        .Field("tint", &Lamp::tint)
        .Enum("shape", &Lamp::shape, {"Round", "Square"})
        .Object("bulb", &Lamp::bulb);
    ComponentRegistry::Declare<Switch>("Switch")
        .Int("count", &Switch::count)
        .String("label", &Switch::label)
        .Ref("lamp", &Switch::lamp)
        .Point("stops", &Switch::stops)
        .Template("spare", &Switch::spare)
        .Validate([](Switch& s) -> std::string {
            // An empty string means the component is valid; other text ends up in the error after
            // the object and the type. The check needs the stops filled in first, and a null stop
            // counts as one, since it keeps its place in the list.
            if (s.count > static_cast<int>(s.stops.size())) return "count is more than the number of stops";
            return "";
        });
    ComponentRegistry::Declare<Marker>("Marker");
}

// A fresh engine on a content folder of its own with the test types and a lamp template.
class ContentFixture : public ::testing::Test {
protected:
    // The body runs after both members exist, so the engine is up and the content root is set
    // before the template is written. The bulb reference is a path starting below the template's
    // own root object.
    ContentFixture() {
        DeclareTestTypes();
        Write("templates/Test/Lamp.json", R"({
            "name": "Lamp", "tag": "Light", "scale": [1, 2, 1],
            "components": [ { "type": "Lamp", "brightness": 0.5, "bulb": { "ref": "Shade/Bulb" } } ],
            "children": [ { "name": "Shade", "position": [0, 1, 0],
                            "children": [ { "name": "Bulb", "components": [ { "type": "Marker" } ] } ] } ]
        })");
    }
    void Write(const std::string& rel, const std::string& text) { folder.Write(rel, text); }
    // An empty result means the scene loaded, so tests compare with "" for success and with the
    // whole message for failure.
    std::string LoadError(const std::string& text) { return folder.LoadError(engine, text); }

    // The folder is declared second and so is removed first, while the engine still exists.
    Engine engine;
    ContentFolder folder;
};

TEST_F(ContentFixture, SceneWithReferencesAndTemplateInstance) {
    // Room is declared before Wall, and Wall refers into it, even to an object inside the template
    // instance. The count of 2 passes the Switch check because there are three stops.
    ASSERT_EQ(LoadError(R"({
      "render": { "sky": "#102030", "fog": { "color": "#ffffff", "density": 0.05 },
                  "light": { "direction": [0, -2, 0], "color": "#ff0000" } },
      "objects": [
        { "name": "Room", "static": true, "layer": 3, "rotation": [0, 90, 0],
          "children": [
            { "template": "Test/Lamp", "name": "DeskLamp", "position": [2, 0, 0],
              "overrides": [ { "type": "Lamp", "shape": "Square", "tint": "#00ff0080" } ],
              "components": [ { "type": "Marker" } ] },
            { "name": "Spot", "active": false, "position": [0, 0, 5] } ] },
        { "name": "Wall", "components": [
            { "type": "Switch", "count": 2, "label": "main", "enabled": false,
              "lamp": { "ref": "Room/DeskLamp" },
              "stops": [ { "ref": "Room/Spot" }, { "ref": "Room/DeskLamp/Shade/Bulb" }, null ],
              "spare": { "template": "Test/Lamp" } } ] }
      ] })"),
              "");

    Scene& scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene.GetRootGameObjects().size(), 2u);
    GameObject* room = scene.GetRootGameObjects()[0];
    EXPECT_TRUE(room->isStatic);
    EXPECT_EQ(room->layer, 3);
    // The scene's name replaces the template's, so the object is found as DeskLamp and not as
    // Lamp.
    GameObject& lampObj = room->transform().Find("DeskLamp")->gameObject();
    EXPECT_EQ(lampObj.tag, "Light");  // from the template
    EXPECT_EQ(lampObj.transform().localScale(), Vector3(1, 2, 1));
    // The room is turned 90 degrees about Y: local +X becomes world -Z.
    const Vector3 p = lampObj.transform().position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, -2, 1e-4);

    auto* lamp = lampObj.GetComponent<Lamp>();
    ASSERT_NE(lamp, nullptr);
    EXPECT_FLOAT_EQ(lamp->brightness, 0.5f);  // the template's value stays
    EXPECT_EQ(lamp->shape, Shape::Square);    // the scene's override wins
    // The last two digits of the colour are alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(lamp->tint.a, 128.0f / 255.0f, 1e-6);
    // The template's path still works after the renaming, because it starts at the instance's root
    // and does not contain that object's name.
    EXPECT_EQ(lamp->bulb.Get(), &lampObj.transform().Find("Shade/Bulb")->gameObject());
    EXPECT_TRUE(lamp->bulbSetAtAwake);
    // Comes from the scene's "components", which add to what the template brings, while
    // "overrides" change what is already there.
    EXPECT_NE(lampObj.GetComponent<Marker>(), nullptr);

    GameObject* wall = scene.GetRootGameObjects()[1];
    auto* sw = wall->GetComponent<Switch>();
    ASSERT_NE(sw, nullptr);
    // The Switch declares no field called enabled; the loader accepts this key on a component by
    // itself.
    EXPECT_FALSE(sw->enabled());
    EXPECT_EQ(sw->label, "main");
    EXPECT_EQ(sw->lamp.Get(), lamp);
    ASSERT_EQ(sw->stops.size(), 3u);
    EXPECT_EQ(sw->stops[0]->name, "Spot");
    // An inactive object can still be the target of a reference.
    EXPECT_FALSE(sw->stops[0]->activeSelf());
    EXPECT_EQ(sw->stops[1]->name, "Bulb");
    EXPECT_FALSE(sw->stops[2]);
    ASSERT_TRUE(sw->spare);
    // Both are the same loaded template, not two copies of it.
    EXPECT_EQ(sw->spare, Resources::LoadTemplate("Test/Lamp"));

    EXPECT_EQ(RenderSettings::skyColor, Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1));
    // Giving a fog block is enough to switch fog on.
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, 0.05f);
    // The direction in the file has length 2 and comes out normalised.
    EXPECT_EQ(RenderSettings::lightDirection, Vector3(0, -1, 0));
}

// References inside a template point into each instance, not the first one.
TEST_F(ContentFixture, TemplateInstancesResolveTheirOwnReferences) {
    auto t = Resources::LoadTemplate("Test/Lamp");
    ASSERT_TRUE(t);
    // Without a pose or a name from outside, the instance takes the name written in the template.
    GameObject* a = Object::Instantiate(*t);
    GameObject* b = Object::Instantiate(*t, Pose{Vector3(5, 0, 0), math::Euler(0, 0, 0)});
    EXPECT_EQ(a->name, "Lamp");
    EXPECT_EQ(a->GetComponent<Lamp>()->bulb.Get(), &a->transform().Find("Shade/Bulb")->gameObject());
    // The two instances have equal paths inside them, so a reference resolved once for the
    // template would make b point at a's bulb.
    EXPECT_EQ(b->GetComponent<Lamp>()->bulb.Get(), &b->transform().Find("Shade/Bulb")->gameObject());
    EXPECT_TRUE(b->GetComponent<Lamp>()->bulbSetAtAwake);
    EXPECT_EQ(b->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(Resources::LoadTemplate("Test/Nothing"), nullptr);  // no file: no template, no error
}

// A template whose reference dangles fails where it is instantiated; nothing of it stays, and the
// engine goes on building (and waking) what comes next.
TEST_F(ContentFixture, FailedInstanceLeavesNothingBehind) {
    Write("templates/Test/Dangling.json",
          R"({ "name": "Dangling", "components": [ { "type": "Lamp", "bulb": { "ref": "Shade/Bulb" } } ] })");
    // Loading succeeds even though the reference leads nowhere: the path is looked up when an
    // instance is built.
    auto t = Resources::LoadTemplate("Test/Dangling");
    ASSERT_TRUE(t);
    try {
        Object::Instantiate(*t);
        // Reached if Instantiate returns normally, which would otherwise let the test pass without
        // having seen an error.
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "content/templates/Test/Dangling.json: object \"Dangling\": field \"bulb\" of Lamp: no object at "
                     "\"Shade/Bulb\"");
    }
    // The check for leftovers comes after a frame, at whose end the half-built objects are gone.
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
    GameObject* lamp = Object::Instantiate(*Resources::LoadTemplate("Test/Lamp"));
    // Awake running here shows that the failed build was closed properly; one left open would hold
    // back the waking of later objects.
    EXPECT_TRUE(lamp->GetComponent<Lamp>()->bulbSetAtAwake);
}

// A scene whose one object has `depth` generations of children.
std::string DeepChildren(int depth) {
    // Each generation adds two levels of nesting, an object and its array, on top of the outer
    // two. A depth of 90 therefore gives 182 levels.
    std::string text = R"({ "objects": [ )";
    for (int i = 0; i < depth; ++i) text += R"({ "name": "N", "children": [ )";
    for (int i = 0; i < depth; ++i) text += "] }";
    return text + " ] }";
}

// A field that expects a number holding `depth` nested arrays.
std::string DeepArrayInField(int depth) {
    // Five levels surround the field, so a depth of 100000 nests 100005 deep. The brackets sit
    // inside a component's value, where the limit must hold just as it does for the object tree.
    return R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "brightness": )" +
           std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
           " } ] } ] }";
}

struct BrokenCase {
    // Becomes part of the test's name, so it may contain only letters, digits and underscores and
    // must be unique in the table.
    std::string name;
    std::string scene;
    std::string message;  // the whole text the app prints
};

// GoogleTest calls this to show a parameter. Printing the name alone keeps scenes with thousands
// of brackets out of the output.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenScene : public ContentFixture, public ::testing::WithParamInterface<BrokenCase> {};

// The bad templates are written for all cases, but they do harm only where a scene names them; the
// other cases still expect their own message.
TEST_P(BrokenScene, StopsWithFileObjectFieldAndExpectation) {
    Write("templates/Test/Broken.json",
          "{ \"name\": \"Broken\", \"components\": [ { \"type\": \"Lamp\", "
          "\"brightness\": \"high\" } ] }");
    Write("templates/Test/Loop.json", R"({ "name": "Loop", "children": [ { "template": "Test/Loop" } ] })");
    // A folder with a template's file name, for the case that expects a folder to be told apart
    // from a missing file.
    folder.MakeFolder("templates/Test/Folder.json");
    EXPECT_EQ(LoadError(GetParam().scene), GetParam().message);
    // Nothing half-built is left once the frame ends.
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

// The messages are compared in full, so rewording one in the loader means changing it here. They
// name the file, then the object's path, then the key or field, then what was expected. If the
// fault lies in a template, its file is named and not the scene's. Positions in JSON text count
// from 1: the stray brace in BadJson follows two spaces and 15 more characters, hence column 18.
// List items count from 0, so "item 1" in DanglingReference is the second stop.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenScene,
    ::testing::Values(
        BrokenCase{"BadJson", "{ \"objects\": [\n  { \"name\": \"A\", }\n] }",
                   "content/scenes/Test.json: line 2, column 18: not valid JSON (syntax error while parsing object key "
                   "- unexpected '}'; expected string literal)"},
        BrokenCase{"WrongFieldType",
                   R"({ "objects": [ { "name": "Room", "children": [ { "name": "Counter",
                        "components": [ { "type": "Switch", "label": "x", "count": "big" } ] } ] } ] })",
                   "content/scenes/Test.json: object \"Room/Counter\": field \"count\" of Switch: expected a 32-bit "
                   "integer, got \"big\""},
        BrokenCase{"WrongVector", R"({ "objects": [ { "name": "Room", "position": [1, 2] } ] })",
                   "content/scenes/Test.json: object \"Room\": key \"position\": expected an array of 3 numbers, got "
                   "[1,2]"},
        BrokenCase{"UnknownComponentType",
                   R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lampp" } ] } ] })",
                   "content/scenes/Test.json: object \"Room\": unknown component type \"Lampp\""},
        BrokenCase{"UnknownField",
                   R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "brightnes": 2 } ] } ] })",
                   "content/scenes/Test.json: object \"Room\": field \"brightnes\" of Lamp: unknown field (Lamp has: "
                   "brightness, tint, shape, bulb)"},
        BrokenCase{"UnknownEnumName",
                   R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "shape": "Oval" } ] } ] })",
                   "content/scenes/Test.json: object \"Room\": field \"shape\" of Lamp: expected one of Round, Square "
                   "(by name or number), got \"Oval\""},
        BrokenCase{
            "BadColour",
            R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "tint": "#12345" } ] } ] })",
            "content/scenes/Test.json: object \"Room\": field \"tint\" of Lamp: expected a colour \"#rrggbb\" or "
            "\"#rrggbbaa\", got \"#12345\""},
        BrokenCase{"DanglingReference",
                   R"({ "objects": [ { "name": "Room" }, { "name": "Wall", "components": [
                        { "type": "Switch", "stops": [ { "ref": "Room" }, { "ref": "Room/Door" } ] } ] } ] })",
                   "content/scenes/Test.json: object \"Wall\": field \"stops\" of Switch: item 1: no object at "
                   "\"Room/Door\""},
        BrokenCase{"ReferenceWithoutComponent",
                   R"({ "objects": [ { "name": "Room" }, { "name": "Wall", "components": [
                        { "type": "Switch", "lamp": { "ref": "Room" } } ] } ] })",
                   "content/scenes/Test.json: object \"Wall\": field \"lamp\" of Switch: \"Room\" has no Lamp"},
        BrokenCase{"MissingTemplate",
                   R"({ "objects": [ { "name": "Room", "children": [ { "template": "Props/Apple" } ] } ] })",
                   "content/scenes/Test.json: object \"Room\": key \"template\": missing template \"Props/Apple\" (no "
                   "file content/templates/Props/Apple.json)"},
        BrokenCase{"BrokenTemplateFile", R"({ "objects": [ { "template": "Test/Broken", "name": "B" } ] })",
                   "content/templates/Test/Broken.json: object \"Broken\": field \"brightness\" of Lamp: expected a "
                   "number, got \"high\""},
        BrokenCase{"TemplateContainsItself", R"({ "objects": [ { "template": "Test/Loop" } ] })",
                   "content/templates/Test/Loop.json: object \"Loop\": key \"template\": template \"Test/Loop\" "
                   "contains itself"},
        BrokenCase{"TemplatePathLeavesContent", R"({ "objects": [ { "template": "../secret" } ] })",
                   "content/scenes/Test.json: key \"template\": template path \"../secret\" must name a file inside "
                   "content/templates"},
        BrokenCase{"FailedCheck",
                   R"({ "objects": [ { "name": "Room" }, { "name": "Wall", "components": [
                        { "type": "Switch", "count": 2, "stops": [ { "ref": "Room" } ] } ] } ] })",
                   "content/scenes/Test.json: object \"Wall\": Switch: count is more than the number of stops"},
        BrokenCase{"UnknownObjectKey", R"({ "objects": [ { "name": "Room", "postion": [0, 0, 0] } ] })",
                   "content/scenes/Test.json: object \"Room\": unknown key \"postion\" (an object has name, template, "
                   "tag, layer, static, active, position, rotation, scale, components, overrides, children)"},
        BrokenCase{
            "OverrideOfAbsentComponent",
            R"({ "objects": [ { "template": "Test/Lamp", "overrides": [ { "type": "Switch", "count": 1 } ] } ] })",
            "content/scenes/Test.json: object \"Lamp\": override of Switch: the template instance has no Switch "
            "(add it under \"components\" instead)"},
        BrokenCase{
            "NumberBeyondDouble",
            R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "brightness": 1e999 } ] } ] })",
            "content/scenes/Test.json: not readable JSON (number overflow parsing '1e999') in "
            "objects[0].components[0]"},
        BrokenCase{"DeepChildren", DeepChildren(10000),
                   "content/scenes/Test.json: nested deeper than 200 levels of objects and arrays"},
        BrokenCase{"DeepArrayInField", DeepArrayInField(100000),
                   "content/scenes/Test.json: nested deeper than 200 levels of objects and arrays"},
        BrokenCase{"TemplateFileIsAFolder", R"({ "objects": [ { "template": "Test/Folder" } ] })",
                   "content/templates/Test/Folder.json: template file is a folder, not a file"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(ContentFixture, SceneWithoutFileStaysEmpty) {
    // The fixture writes templates but no scene file, and with the default Install a missing scene
    // file is no error.
    engine.LoadSceneNow(0);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

// The game's own scenes all have files: one that is missing or unreadable stops the load naming it.
TEST_F(ContentFixture, GameSceneWithoutReadableFileIsAContentError) {
    // Installs the loader again in its strict form, replacing the lenient one the fixture's folder
    // set up.
    ContentLoader::Install(true);
    // Loads without writing a scene first, unlike LoadError, which would create the very file that
    // has to be missing.
    auto error = [&] {
        try {
            engine.LoadSceneNow(0);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(error(), "content/scenes/Test.json: scene file no such file");
    // Puts a folder where the scene file belongs, so the path exists but cannot be read as a file.
    folder.MakeFolder("scenes/Test.json");
    EXPECT_EQ(error(), "content/scenes/Test.json: scene file is a folder, not a file");
}

// A deep but legal tree loads.
TEST_F(ContentFixture, DeepSceneWithinTheLimitLoads) {
    // 90 generations make 182 levels, inside the limit of 200.
    EXPECT_EQ(LoadError(DeepChildren(90)), "");
}

// Levels load the same files again and again, with unused templates dropped between them: each load
// sees the files as they are now (text and component declarations), and the same text builds the same.
TEST_F(ContentFixture, EveryLoadSeesTheFilesAsTheyAreNow) {
    Write("templates/Test/Cup.json",
          R"({ "name": "Cup", "tag": "A", "components": [ { "type": "Lamp", "brightness": 0.25 } ] })");
    // Wall uses the template twice: through a path to its instance and through "spare", which
    // holds on to the template itself.
    const std::string scene = R"({ "objects": [ { "template": "Test/Cup" },
        { "name": "Wall", "components": [ { "type": "Switch", "lamp": { "ref": "Cup" }, "spare": { "template": "Test/Cup" } } ] } ] })";
    // Takes the first root object, whatever it is; the last check of this test uses it on a scene
    // whose only object is Room.
    auto cup = [] { return SceneManager::GetActiveScene().GetRootGameObjects().front(); };
    auto wallSwitch = [] { return SceneManager::GetActiveScene().GetRootGameObjects().back()->GetComponent<Switch>(); };
    // What the game does between levels: the scene holding the template goes, unused templates are dropped.
    auto nextLevel = [&] {
        // The empty scene has to come first. While Wall lives, its "spare" keeps the template in
        // use and there would be nothing to drop.
        EXPECT_EQ(LoadError(R"({ "objects": [] })"), "");
        return Resources::UnloadUnusedAssets();
    };

    // The second pass loads unchanged files after the template was dropped and must build the same
    // objects as the first.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(LoadError(scene), "") << pass;
        EXPECT_EQ(cup()->name, "Cup");
        EXPECT_EQ(cup()->tag, "A");
        EXPECT_FLOAT_EQ(cup()->GetComponent<Lamp>()->brightness, 0.25f);
        EXPECT_EQ(wallSwitch()->lamp.Get(), cup()->GetComponent<Lamp>());
        EXPECT_EQ(wallSwitch()->spare, Resources::LoadTemplate("Test/Cup"));
        // Just one template, Cup, was loaded. If the loader's stored parse also held it, it would
        // still count as used and the result would be 0.
        EXPECT_EQ(nextLevel(), 1) << "the kept parses hold no template loaded";
    }

    // The template edited, same size and all: the next load reads it again.
    Write("templates/Test/Cup.json",
          R"({ "name": "Cup", "tag": "B", "components": [ { "type": "Lamp", "brightness": 0.75 } ] })");
    nextLevel();
    ASSERT_EQ(LoadError(scene), "");
    // Only one letter and one digit differ between the two texts, so comparing file sizes could
    // not reveal the edit.
    EXPECT_EQ(cup()->tag, "B");
    EXPECT_FLOAT_EQ(cup()->GetComponent<Lamp>()->brightness, 0.75f);

    // Renamed: the instance without a name of its own takes the new one, and the scene's path to it breaks.
    Write("templates/Test/Cup.json", R"({ "name": "Mug", "components": [ { "type": "Lamp" } ] })");
    // The scene loaded above still holds the old template through Wall, so it must be emptied
    // before the new text can take effect.
    nextLevel();
    EXPECT_EQ(LoadError(scene),
              "content/scenes/Test.json: object \"Wall\": field \"lamp\" of Switch: no object at \"Cup\"");

    // Broken, then gone: each load says so.
    Write("templates/Test/Cup.json", R"({ "name": "Cup", "tag": 7 })");
    nextLevel();
    EXPECT_EQ(LoadError(scene),
              "content/templates/Test/Cup.json: object \"Cup\": key \"tag\": expected a string, got 7");
    Write("templates/Test/Cup.json", R"({ "name": "Cup", "tag": "C", "components": [ { "type": "Lamp" } ] })");
    // There is no nextLevel before this load. It succeeds only because the failed one kept nothing
    // of the template with the bad tag.
    EXPECT_EQ(LoadError(scene), "") << "a failed load leaves no template behind";
    EXPECT_EQ(cup()->tag, "C");
    std::filesystem::remove(Resources::Root() / "templates/Test/Cup.json");
    // Lets go of the template loaded a moment ago; held in memory, it could hide that its file is
    // gone.
    nextLevel();
    EXPECT_EQ(LoadError(scene),
              "content/scenes/Test.json: key \"template\": missing template \"Test/Cup\" (no file "
              "content/templates/Test/Cup.json)");

    // A field declared after the text was first read.
    const std::string glowing =
        R"({ "objects": [ { "name": "Room", "components": [ { "type": "Lamp", "glow": 2 } ] } ] })";
    // Lamp has no field called glow yet, so the same text that loads below is refused here.
    EXPECT_NE(LoadError(glowing), "");
    // Stores glow in brightness, which is why the check reads that member. The scene text does not
    // change between the two loads, so an outcome remembered from the first one would be wrong.
    ComponentRegistry::Declare<Lamp>("Lamp").Float("glow", &Lamp::brightness);
    ASSERT_EQ(LoadError(glowing), "");
    EXPECT_FLOAT_EQ(cup()->GetComponent<Lamp>()->brightness, 2.0f);
}

// A file left alone for a while is not read again while the folder says it is unchanged; an edit
// that keeps its size and even its modification time is still seen.
TEST_F(ContentFixture, SettledFilesAreReadAgainOnlyOnceChanged) {
    Write("templates/Test/Cup.json", R"({ "name": "Cup", "tag": "A" })");
    const std::filesystem::path cupFile = Resources::Root() / "templates/Test/Cup.json";
    // Kept so that the edit below can be given the old modification time again.
    const auto written = std::filesystem::last_write_time(cupFile);
    // Lets the file grow older than a second, so that it counts as left alone and its stored
    // content may be used again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const std::string scene = R"({ "objects": [ { "template": "Test/Cup" } ] })";
    auto cupTag = [] { return std::string(SceneManager::GetActiveScene().GetRootGameObjects().front()->tag); };
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(LoadError(scene), "") << pass;
        EXPECT_EQ(cupTag(), "A") << pass;
        // No component in this scene holds the template, so it can be dropped here, and the next
        // load has to ask for it again.
        Resources::UnloadUnusedAssets();
    }
    Write("templates/Test/Cup.json", R"({ "name": "Cup", "tag": "B" })");
    // Size and modification time now match the first version exactly, so neither of them can tell
    // that the content changed.
    std::filesystem::last_write_time(cupFile, written);
    Resources::UnloadUnusedAssets();
    ASSERT_EQ(LoadError(scene), "");
    // Still reading A here would mean that old content was used for a changed file.
    EXPECT_EQ(cupTag(), "B");
}

}  // namespace
