/*
 * Builds one object with a known and an unknown component and checks the text the inspector makes
 * of them: a section for the object first, then one per component.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderTestScene.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "frontend/DebugOverlay.h"

using namespace engine;

namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DebugOverlay, InspectorListsTheObjectAndItsComponentsDeclaredFields) {
    // Field names and values come from the registered component descriptions, so this has to run
    // before Inspect.
    RegisterEngineComponents();
    Engine engine;
    GameObject* go =
        render_test::Shape("Crate", PrimitiveMesh::Cylinder, {1, 0, 0}, {1.5f, 0.25f, -2}, {2, 1, 2}, nullptr, true);
    go->tag = "Prop";
    go->GetComponent<MeshRenderer>()->castShadow = false;
    // Local to this test, so no registration can know it. It is disabled to show that the enabled
    // flag is reported even without fields.
    struct Unregistered : Component {};
    go->AddComponent<Unregistered>()->SetEnabled(false);

    const auto sections = DebugOverlay::Inspect(*go);
    // Stops here on a wrong count, since the lines below index all three sections.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].title, "Crate");
    EXPECT_TRUE(Has(sections[0].lines, "tag Prop  layer 0  static")) << sections[0].lines[0];
    EXPECT_TRUE(Has(sections[0].lines, "position 1.50 0.25 -2.00"));
    EXPECT_TRUE(Has(sections[0].lines, "scale 2.00 1.00 2.00"));
    EXPECT_EQ(sections[1].title, "MeshRenderer");
    EXPECT_TRUE(Has(sections[1].lines, "mesh: Cylinder"));
    EXPECT_TRUE(Has(sections[1].lines, "castShadow: false"));
    EXPECT_TRUE(std::any_of(sections[1].lines.begin(), sections[1].lines.end(),
                            [](const std::string& l) { return l.rfind("color: ", 0) == 0; }));
    // A component type content does not know is still listed, with no fields.
    EXPECT_FALSE(sections[2].enabled);
    EXPECT_TRUE(sections[2].lines.empty());
}

}  // namespace
