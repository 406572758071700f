/*
 * Checks that building the level interface fails early, with an error naming the template and the
 * parts at fault, when its layout lacks something. The helpers read the shipped layout and find
 * its UIManager entry; the test damages a copy in memory, builds it, then builds the untouched
 * one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelRegistration.h"
#include "game/level/UIManager.h"

namespace {

// Each call reads the file anew, so edits to one copy never reach another. An unreadable file
// gives empty text, on which the parser throws.
nlohmann::json LevelUILayout() {
    std::ifstream in(std::string(BLENDIN_CONTENT_DIR) + "/templates/UI/LevelUI.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// Returns a reference into the given layout, so erasing through it changes what is dumped later.
nlohmann::json& InterfaceOf(nlohmann::json& layout) {
    for (auto& c : layout["components"])
        if (c.value("type", "") == "UIManager") return c;
    throw std::runtime_error("no UIManager in the layout");
}

// What the interface relies on is checked when the layout is built, not in the middle of a level.
TEST(LevelUILayout, MissingPartsAreAContentErrorNamingThem) {
    engine::Engine engine;
    engine::RegisterEngineComponents();
    RegisterLevelComponents();
    engine::Resources::SetRoot(BLENDIN_CONTENT_DIR);
    engine::ContentLoader::Install();

    nlohmann::json layout = LevelUILayout();
    nlohmann::json& ui = InterfaceOf(layout);
    // Two faults at once, because a single error has to list both.
    ui.erase("Claim");
    ui["AICaughtEmojies"].erase(2);
    auto broken = engine::ContentLoader::TemplateFromText(layout.dump(), "content/templates/UI/Broken.json");
    try {
        engine::Object::Instantiate(*broken);
        FAIL() << "a broken layout built";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("content/templates/UI/Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find("missing Claim"), std::string::npos) << what;
        EXPECT_NE(what.find("AICaughtEmojies needs at least 3 images"), std::string::npos) << what;
    }
    // The failed build must not leave a registered instance behind.
    EXPECT_EQ(UIManager::Instance(), nullptr);

    // The layout as shipped builds.
    auto shipped = engine::ContentLoader::TemplateFromText(LevelUILayout().dump(), "content/templates/UI/LevelUI.json");
    EXPECT_NO_THROW(engine::Object::Instantiate(*shipped));
    EXPECT_NE(UIManager::Instance(), nullptr);
}

}  // namespace
