/*
 * Loads small JSON scenes through an engine and checks either the values that end up in the
 * engine's components or the exact error text that comes back. An empty string from LoadError
 * means the scene loaded, so the good scene is compared with "" and each broken one with its full
 * message. The good scene is then read back through the live objects, and its animation is run for
 * some frames. The broken values reuse the same fixture, each set into one fixed scene around an
 * object named Door.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/animation/Animator.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Shared by the plain tests and the parameterised ones. GoogleTest builds a fresh fixture for each
// test, so every test starts with its own engine and folder.
class EngineComponents : public ::testing::Test {
protected:
    // The body runs after the members are built, so the engine already exists when the component
    // types are registered. Because a fixture is built per test, registration is repeated when
    // several tests run in one process.
    EngineComponents() { RegisterEngineComponents(); }
    // Searches only the scene's top level, so a child such as Hinge has to be reached through its
    // parent's transform.
    GameObject& Root(const std::string& name) {
        for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects())
            if (g->name == name) return *g;
        // Throwing lets the function return a reference: a misspelt name fails the test with that
        // name in the message, and no caller has to check for null.
        throw std::runtime_error("no " + name);
    }
    // Declared before the folder, so it is built first and destroyed last.
    Engine engine;
    ContentFolder folder;
};

// Values as a designer writes them reach the engine's own members, through groups, flags and setters.
TEST_F(EngineComponents, DesignerValuesReachTheComponents) {
    // An image's own "type" field next to the component's "type": the component is named with "component".
    EXPECT_EQ(folder.LoadError(engine, R"({ "objects": [ { "name": "Sky" },
        { "name": "Gauge", "components": [ { "type": "Image", "type": "Filled" } ] } ] })"),
              "content/scenes/Test.json: key \"type\" appears twice in objects[1].components[0] (a component with a "
              "field named \"type\" names its own type with \"component\")");

    // Must be an ASSERT, because everything below dereferences components this scene creates. A
    // group's parts are written both ways here: nested, as in "m_XAxis": { "Value": 45 }, and as
    // one dotted key, "m_YAxis.Value".
    ASSERT_EQ(folder.LoadError(engine, R"({ "objects": [
        { "name": "Crate", "components": [
            { "type": "Rigidbody", "mass": 4, "constraints": ["FreezePositionY", "FreezeRotation"] } ] },
        { "name": "Rig", "components": [
            { "type": "OrbitCameraRig", "m_Lens": { "FieldOfView": 80, "FarClipPlane": 300 },
              "m_XAxis": { "Value": 45 }, "m_YAxis.Value": 0.25,
              "m_Orbits": [[6, 3], [3, 4], [1, 2]], "m_Follow": { "ref": "Crate" } } ] },
        { "name": "Puff", "components": [ { "type": "ParticleEffect", "bursts": [[0, 12], [0.5, 4]],
                                            "stopAction": "Disable" } ] },
        { "name": "Door", "children": [ { "name": "Hinge" } ], "components": [
            { "type": "Animator", "enabled": false, "controller": { "name": "Swing",
              "parameters": [ { "name": "Open", "type": "Bool", "default": true } ],
              "motions": [ { "name": "Open", "weight": "Open", "fade": 0, "clip": { "tracks": [
                { "path": "Hinge", "property": "LocalEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, -90, 0]]] } ] } } ] } } ] },
        { "name": "Gauge", "components": [ { "component": "Image", "type": "Filled", "fillAmount": 1.5 } ] },
        { "name": "Label", "components": [ { "type": "Text", "text": "Round Won", "alignment": "UpperLeft",
                                             "outline": true, "sizeDelta": [300, 60] } ] }
      ] })"),
              "");

    auto* body = Root("Crate").GetComponent<Rigidbody>();
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    const ComponentType* bodyType = ComponentRegistry::TypeOf(*body);
    // The text form follows its own order, not the file's: FreezePositionY was written first but
    // comes out second. The three rotation axes are shown under their combined name.
    EXPECT_EQ(bodyType->FindField("constraints")->ToText(*body), "FreezeRotation|FreezePositionY");

    auto* rig = Root("Rig").GetComponent<OrbitCameraRig>();
    EXPECT_FLOAT_EQ(rig->m_Lens.FieldOfView, 80);
    EXPECT_FLOAT_EQ(rig->m_Lens.FarClipPlane, 300);
    EXPECT_FLOAT_EQ(rig->m_Lens.NearClipPlane, 0.1f);  // untouched parts of a group keep their defaults
    EXPECT_FLOAT_EQ(rig->m_XAxis.Value, 45);
    EXPECT_FLOAT_EQ(rig->m_YAxis.Value, 0.25f);
    // Rows run top, middle, bottom, each as [height, radius], so the third row [1, 2] gives the
    // bottom orbit a radius of 2.
    EXPECT_FLOAT_EQ(rig->m_Orbits[OrbitCameraRig::Bottom].m_Radius, 2);
    // The reference was written as a name; comparing addresses proves that it resolved to the
    // Crate object itself.
    EXPECT_EQ(rig->m_Follow.Get(), &Root("Crate"));

    auto* puff = Root("Puff").GetComponent<ParticleEffect>();
    // Stops the test before the indexing below if a burst is missing. Each burst is [time, count],
    // so [0, 12] is read through count and [0.5, 4] through time.
    ASSERT_EQ(puff->bursts.size(), 2u);
    EXPECT_EQ(puff->bursts[0].count, 12);
    EXPECT_FLOAT_EQ(puff->bursts[1].time, 0.5f);
    EXPECT_EQ(puff->stopAction, ParticleStopAction::Disable);

    auto* animator = Root("Door").GetComponent<Animator>();
    ASSERT_TRUE(animator->controller);
    EXPECT_EQ(ComponentRegistry::TypeOf(*animator)->FindField("controller")->ToText(*animator),
              "Swing (1 parameters, 1 motions)");
    // The scene loaded the animator disabled, so it has to be enabled before the frames run. 90
    // frames of 1/60 s make 1.5 s, which is past the last key at 1 s, so the hinge must be resting
    // at the end pose. "Open" defaults to true and the fade is 0, so nothing holds the motion's
    // weight down.
    animator->SetEnabled(true);
    for (int i = 0; i < 90; ++i) engine.Frame(1.0f / 60);
    // Measured from the identity rotation, with w first. The angle has no sign, so the key's -90
    // degrees reads as 90.
    EXPECT_NEAR(math::Angle(Quaternion(1, 0, 0, 0), Root("Door").transform().Find("Hinge")->localRotation()), 90, 1);

    auto* gauge = Root("Gauge").GetComponent<Image>();
    EXPECT_EQ(gauge->type, ImageType::Filled);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);  // the image keeps its fill within 0..1
    auto* label = Root("Label").GetComponent<Text>();
    EXPECT_EQ(label->text, "Round Won");
    EXPECT_EQ(label->alignment, TextAlign::UpperLeft);
    EXPECT_EQ(label->sizeDelta, Vector2(300, 60));  // a widget field, declared once for every widget
}

// One broken component and the whole message it must give. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct BrokenValue {
    std::string name, component, message;
};
// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// same namespace as the struct. Without it, a failure would show the struct's raw bytes.
void PrintTo(const BrokenValue& b, std::ostream* os) {
    *os << b.name;
}

class BrokenEngineValue : public EngineComponents, public ::testing::WithParamInterface<BrokenValue> {};

TEST_P(BrokenEngineValue, NamesTheFieldAndWhatIsWrong) {
    // The parameter is pasted into the "components" list, so it must be one complete JSON object.
    // Door has a real child named Hinge, which lets a track on "Hinge" get as far as its key check
    // while "Hinj" fails on the path.
    EXPECT_EQ(folder.LoadError(engine,
                               "{ \"objects\": [ { \"name\": \"Door\", \"children\": [ { \"name\": \"Hinge\" } ], "
                               "\"components\": [ " +
                                   GetParam().component + " ] } ] }"),
              GetParam().message);
}

// Messages that name a field report a value refused while that field was read. Those that name
// just the component report parts that do not fit together: index 3 with three vertices, where 0
// to 2 are valid, a near plane of 5 beyond a far plane of 1, or a track whose path matches no
// child.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenEngineValue,
    ::testing::Values(
        BrokenValue{
            "TrackBelowNothing",
            R"({ "type": "Animator", "controller": { "motions": [ { "name": "Open", "clip": { "tracks": [
                        { "path": "Hinj", "keys": [[0, [0, 0, 0]]] } ] } } ] } })",
            "content/scenes/Test.json: object \"Door\": Animator: motion \"Open\" drives \"Hinj\", which is not "
            "below this object"},
        BrokenValue{"KeyShape",
                    R"({ "type": "Animator", "controller": { "motions": [ { "name": "Open", "clip": { "tracks": [
                        { "path": "Hinge", "keys": [[0, 90]] } ] } } ] } })",
                    "content/scenes/Test.json: object \"Door\": field \"controller\" of Animator: motion \"Open\" clip "
                    "track 0 key 0: expected [time, [x, y, z]], got [0,90]"},
        BrokenValue{"UndeclaredParameter",
                    R"({ "type": "Animator", "controller": { "motions": [ { "name": "Open", "weight": "Opn",
                        "clip": { "tracks": [] } } ] } })",
                    "content/scenes/Test.json: object \"Door\": field \"controller\" of Animator: motion 'Open' is "
                    "weighted by undeclared parameter 'Opn'"},
        BrokenValue{
            "OrbitCount", R"({ "type": "OrbitCameraRig", "m_Orbits": [[1, 2]] })",
            "content/scenes/Test.json: object \"Door\": field \"m_Orbits\" of OrbitCameraRig: expected 3 orbits "
            "(top, middle, bottom) as [height, radius]"},
        BrokenValue{"GroupNotAnObject", R"({ "type": "OrbitCameraRig", "m_Lens": 60 })",
                    "content/scenes/Test.json: object \"Door\": field \"m_Lens\" of OrbitCameraRig: expected an object "
                    "of its parts, got 60"},
        BrokenValue{"UnknownFlag", R"({ "type": "Rigidbody", "constraints": ["FreezeEverything"] })",
                    "content/scenes/Test.json: object \"Door\": field \"constraints\" of Rigidbody: expected one of "
                    "None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX, FreezeRotationY, "
                    "FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll, a list of them, or a number, got "
                    "[\"FreezeEverything\"]"},
        BrokenValue{
            "MeshIndexOutside",
            R"({ "type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 3] })",
            "content/scenes/Test.json: object \"Door\": MeshCollider: index 3 is outside the 3 vertices"},
        BrokenValue{"CameraClip", R"({ "type": "Camera", "nearClipPlane": 5, "farClipPlane": 1 })",
                    "content/scenes/Test.json: object \"Door\": Camera: clip planes must satisfy 0 < nearClipPlane < "
                    "farClipPlane"}),
    [](const ::testing::TestParamInfo<BrokenValue>& info) { return info.param.name; });

}  // namespace
