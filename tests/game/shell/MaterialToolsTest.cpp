/*
 * Checks two components that work on the materials of the renderers below their object: one lists
 * or swaps shaders, the other records render queues and writes them back. The fixture builds a
 * small object tree and attaches a memory sink to the log, because the shader tool reports its
 * outcome as log lines. The fixture and the renderers share the same material objects, so a change
 * made through the tree is read straight from the fixture's pointers. One renderer stands outside
 * the tree to show that the tools stay below their object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/shell/ChangeShader.h"
#include "game/shell/Optimize_Materials.h"

using namespace engine;

namespace {

// A shelf of things under one root: two cups share a material, a hidden box under an inactive
// drawer has one of its own, a sign is unlit, and one renderer has an empty slot.
class MaterialTools : public ::testing::Test {
protected:
    // The order of the Put calls fixes the order in which the tools find the materials: China,
    // Cardboard, Neon. The expected lists and log lines depend on it.
    void SetUp() override {
        Log::SetEnabled(true);
        Log::AddSink(log);
        root = GameObject::Create("Shelf");
        Put("CupA", root, {china});
        Put("CupB", root, {china});
        GameObject* drawer = GameObject::Create("Drawer");
        drawer->transform().SetParent(&root->transform(), false);
        Put("Box", drawer, {cardboard});
        // Only the drawer is switched off; Box keeps its own active flag and is hidden through its
        // parent.
        drawer->SetActive(false);
        Put("Sign", root, {neon});
        Put("Broken", root, {nullptr, china});
        // This object is never parented to the root, so its material must stay as it is even when
        // its shader matches.
        GameObject::Create("Elsewhere")->AddComponent<MeshRenderer>()->sharedMaterials = {outside};
    }
    // The log is shared by the whole process, so a sink left in it would go on collecting lines
    // from later tests.
    void TearDown() override {
        Log::RemoveSink(log);
        Log::SetEnabled(false);
    }
    // Null entries are passed on as empty slots. The renderer holds its own share of each
    // material, which keeps a material alive after the test drops its pointer.
    void Put(const std::string& name, GameObject* parent, std::vector<std::shared_ptr<Material>> mats) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        go->AddComponent<MeshRenderer>()->sharedMaterials = std::move(mats);
    }
    // Keeps only the text, so that comparisons do not depend on anything else a log entry carries.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : log->Lines()) out.push_back(l.text);
        return out;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the engine exists
    // before the materials below and outlasts the fixture's pointers to them.
    Engine engine;
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
    std::shared_ptr<Material> china = Material::Create("China", Shader::Standard(), {1, 1, 1, 1});
    std::shared_ptr<Material> cardboard = Material::Create("Cardboard", Shader::Standard(), {0.6f, 0.5f, 0.3f, 1});
    std::shared_ptr<Material> neon = Material::Create("Neon", Shader::Unlit(), {1, 0.2f, 0.6f, 1});
    std::shared_ptr<Material> outside = Material::Create("Outside", Shader::Standard(), {0, 0, 0, 1});
    GameObject* root = nullptr;
};

TEST_F(MaterialTools, ListingNamesEachDistinctMaterialsShaderInactiveOnesIncluded) {
    auto* tool = root->AddComponent<ChangeShader>();
    tool->GetShadersName();
    // China sits in three renderers but is listed once, and Cardboard is listed although its
    // renderer is inactive. The empty slot gets a log line naming its renderer, but no entry in
    // the list and no place in the count of 3.
    EXPECT_EQ(tool->listMat, (std::vector<std::shared_ptr<Material>>{china, cardboard, neon}));
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"Standard  (material \"China\")", "Standard  (material \"Cardboard\")",
                                        "Unlit/Color  (material \"Neon\")",
                                        "an empty material slot  (renderer of \"Broken\")", "3 Materials Found!"}));
}

// The shaders are given by name, as the tool takes them; the case name becomes part of the test's
// name.
struct ConvertCase {
    const char* name;
    const char* from;
    const char* to;
    std::vector<std::string> shadersAfter;  // China, Cardboard, Neon, Outside
    // The size of listMat after the command. For an unknown target it is 1, because the entry from
    // before is still there.
    size_t listed;
    std::string line;
};

class Conversion : public MaterialTools, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(Conversion, MovesTheDistinctMaterialsOfOneShaderBelowTheObject) {
    const ConvertCase& c = GetParam();
    auto* tool = root->AddComponent<ChangeShader>();
    tool->fromShader = c.from;
    tool->toShader = c.to;
    // With a known target this entry must be replaced, not added to: the case that converts
    // nothing expects an empty list.
    tool->listMat = {outside};  // what an earlier command left
    tool->ConvertShader();
    std::vector<std::string> after;
    for (const auto& m : {china, cardboard, neon, outside}) after.push_back(m->shader().name());
    EXPECT_EQ(after, c.shadersAfter);
    EXPECT_EQ(tool->listMat.size(), c.listed);
    // Compares the whole log, so a second line fails the test as well.
    EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
}

// In the first case four slots hold a Standard material, three with China and one with Cardboard,
// yet the count is 2 because materials are counted, not slots. Outside is Standard in every case
// and stays so.
INSTANTIATE_TEST_SUITE_P(Tools, Conversion,
                         ::testing::Values(ConvertCase{"ToMobile",
                                                       "Standard",
                                                       "Mobile/Diffuse",
                                                       {"Mobile/Diffuse", "Mobile/Diffuse", "Unlit/Color", "Standard"},
                                                       2,
                                                       "2 Materials Converted Into : Mobile/Diffuse"},
                                           ConvertCase{"UnlitToStandard",
                                                       "Unlit/Color",
                                                       "Standard",
                                                       {"Standard", "Standard", "Standard", "Standard"},
                                                       1,
                                                       "1 Materials Converted Into : Standard"},
                                           ConvertCase{"NoneOfThatShader",
                                                       "Mobile/Diffuse",
                                                       "Standard",
                                                       {"Standard", "Standard", "Unlit/Color", "Standard"},
                                                       0,
                                                       "0 Materials Converted Into : Standard"},
                                           // An unknown target changes nothing, not even the list.
                                           ConvertCase{"UnknownTarget",
                                                       "Standard",
                                                       "Mobile/Toon",
                                                       {"Standard", "Standard", "Unlit/Color", "Standard"},
                                                       1,
                                                       "~Shader Not Found : Mobile/Toon"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialTools, QueuesAreRecordedLowestFirstInFoundOrderAndWrittenBackSkippingGoneMaterials) {
    // With Lamp added below, the queues in found order are 3000, 2000, 3000, 2000, so the list has
    // to be sorted. Equal queues keep the found order: Cardboard before Lamp, China before Neon.
    china->SetRenderQueue(3000);
    cardboard->SetRenderQueue(2000);
    neon->SetRenderQueue(3000);
    auto lamp = Material::Create("Lamp", Shader::Standard(), {1, 1, 0.8f, 1});
    lamp->SetRenderQueue(2000);
    Put("Lamp", root, {lamp});
    auto* tool = root->AddComponent<Optimize_Materials>();
    // Dereferences the locked pointer directly, so it may be called only while each recorded
    // material is alive.
    auto names = [&] {
        std::vector<std::string> out;
        for (const SharedMaterial& s : tool->allMaterials)
            out.push_back(s.material.lock()->name() + " " + std::to_string(s.renderQueue));
        return out;
    };

    tool->FetchChildMaterials();
    EXPECT_EQ(names(), (std::vector<std::string>{"Cardboard 2000", "Lamp 2000", "China 3000", "Neon 3000"}));
    // The second fetch replaces the first list. Cardboard drops out because its only renderer is
    // under the inactive drawer.
    tool->InlcudeInactive = false;
    tool->FetchChildMaterials();
    EXPECT_EQ(names(), (std::vector<std::string>{"Lamp 2000", "China 3000", "Neon 3000"}));

    // Queues moved by something else, then the lamp and its only material gone.
    for (const auto& m : {china, neon, lamp}) m->SetRenderQueue(2450);
    std::weak_ptr<Material> gone = lamp;
    // Two shares keep the lamp's material alive, this pointer and its renderer's; the tool's own
    // reference is weak. Both must go, and the frame lets the destruction finish.
    lamp.reset();
    Object::Destroy(&root->transform().Find("Lamp")->gameObject());
    engine.Frame(1.0f / 60);
    // Stops here if something still holds the material, since the skipping of a gone entry would
    // then not be tested.
    ASSERT_TRUE(gone.expired());
    tool->SetRenderQueues();
    EXPECT_EQ(china->renderQueue(), 3000);
    EXPECT_EQ(neon->renderQueue(), 3000);
    EXPECT_EQ(outside->renderQueue(), 2000) << "not below the object";
}

}  // namespace
