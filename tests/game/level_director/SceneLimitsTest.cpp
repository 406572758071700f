/*
 * Checks that a level scene with a broken limit is refused with an error naming that limit.
 * Director() describes a director that keeps them all, a case spoils it through its breakIt or by
 * a shorter names list, and Scene() wraps it with the points it refers to. The test loads the
 * resulting text through the content loader and compares the detail, object and field of the
 * ContentError. The case that breaks nothing shows that the starting description loads, so the
 * other errors come from their own change.
 */
#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "game/level_hiders/HideLevelScene.h"

using nlohmann::json;

namespace {

// The parentheses matter: they call the vector constructor that makes n copies of one template
// entry.
json Templates(const std::string& path, int n) {
    return json::array_t(static_cast<size_t>(n), json{{"template", path}});
}

// Refers to prefix0 up to prefix(n-1). Scene() creates six points per prefix, so n above 6 would
// leave references without a target.
json Points(const std::string& prefix, int n) {
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back({{"ref", "Points/" + prefix + std::to_string(i)}});
    return out;
}

// A director as a level scene sets it up, within every limit.
json Director() {
    json levels = json::array();
    for (int i = 1; i <= 10; ++i) levels.push_back({{"template", "Levels/Kitchen/Level" + std::to_string(i)}});
    // The counts leave room on each side: 4 hiders against 6 templates, spawn points and
    // waypoints, and 5 tries between the minimum of 4 and the 6 targets. A case can therefore
    // break one limit without touching its neighbours.
    return {{"type", "GamePlayHandler"},
            {"AllCharactersData", Templates("Hiders/Kitchen/Player_DJ", 12)},
            {"PlayerSpawnPoint", {{"ref", "Points/P"}}},
            {"PlayerMonsters", Templates("PlayerMonsters/Huggy", 5)},
            {"AIPlayers", Templates("Hiders/Kitchen/AI_Boss", 6)},
            {"AISpawnPoints", Points("S", 6)},
            {"AITargetPoints", Points("T", 6)},
            {"AIPlayersCount", 4},
            {"MonsterTemplates", Templates("Hunters/Huggy", 5)},
            {"MonsterSpawnPoint", {{"ref", "Points/P"}}},
            {"MonsterTargetPoint", Points("M", 6)},
            {"MonsterMaxTries", 5},
            {"propStartingInd", 0},
            {"propEndingInd", 14},
            {"Levels", levels}};
}

json Scene(const json& director) {
    // The points become children of "Points", which is what makes a reference such as "Points/S0"
    // resolve.
    json points = json::array({{{"name", "P"}}});
    for (const char* p : {"S", "T", "M"})
        for (int i = 0; i < 6; ++i) points.push_back({{"name", p + std::to_string(i)}});
    return {{"objects", json::array({{{"name", "Points"}, {"children", points}},
                                     {{"name", "Director"}, {"components", json::array({director})}}})}};
}

struct Limit {
    const char* name;
    // May be empty, which leaves the director as Director() made it.
    std::function<void(json&)> breakIt;
    const char* names;  // what the error must say; empty: the scene loads
    // Replaces the names resource for this case; null keeps the eight names from SetUp(). Blank
    // lines do not count: the five lines of FewNames hold 3 names.
    const char* namesList = nullptr;
};

}  // namespace

// The limits a level scene must keep, checked when the scene loads: the first one broken is named
// with the director's object and component.
class SceneLimitsTest : public HideLevelTest, public ::testing::WithParamInterface<Limit> {};

TEST_P(SceneLimitsTest, FirstBrokenLimitIsNamed) {
    const Limit& c = GetParam();
    // Has to come before the load, because the names are counted there.
    if (c.namesList) WriteNames(c.namesList);
    json director = Director();
    if (c.breakIt) c.breakIt(director);
    const std::string text = Scene(director).dump();
    std::string error, object, field;
    try {
        // The error leaves the builder and Load() as an exception, so a refused scene does not get
        // its first frame.
        Load([&](engine::Scene& scene) {
            engine::ContentLoader::BuildSceneFromText(scene, text, "content/scenes/Kitchen.json");
        });
    } catch (const engine::ContentError& e) {
        error = e.detail();
        object = e.object();
        field = e.field();
    }
    // Handled apart because an empty text is found in every string, so the search below would pass
    // whatever the error said.
    if (std::string(c.names).empty()) {
        EXPECT_EQ(error, "");
        EXPECT_NE(GamePlayHandler::Instance(), nullptr);
        return;
    }
    // If nothing was thrown, error is still empty and this fails, so a limit that is no longer
    // checked shows up too.
    EXPECT_NE(error.find(c.names), std::string::npos) << "the error says: " << error;
    EXPECT_EQ(object, "Director");
    EXPECT_NE(field.find("GamePlayHandler"), std::string::npos) << field;
}

// The last argument turns each case's name into its test name, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Limits, SceneLimitsTest,
    ::testing::Values(
        Limit{"WithinAll", {}, ""},
        Limit{"NoAIHider", [](json& d) { d["AIPlayersCount"] = 0; }, "AIPlayersCount must be at least 1, is 0"},
        Limit{"MoreHidersThanTemplates", [](json& d) { d["AIPlayersCount"] = 7; },
              "AIPlayersCount 7 is more than the 6 AI hider templates in AIPlayers"},
        Limit{"FirstOfTwoBroken",
              [](json& d) {
                  // Breaks two limits at once, 4 hiders for 3 templates and 2 tries where 4 are
                  // needed. The hider message is expected, which fixes the order of the checks.
                  d["AIPlayers"] = Templates("Hiders/Kitchen/AI_Boss", 3);
                  d["MonsterMaxTries"] = 2;
              },
              "AIPlayersCount 4 is more than the 3 AI hider templates in AIPlayers"},
        Limit{"FewSpawnPoints", [](json& d) { d["AISpawnPoints"] = Points("S", 3); },
              "AIPlayersCount 4 is more than the 3 AISpawnPoints"},
        Limit{"FewFirstWaypoints", [](json& d) { d["AITargetPoints"] = Points("T", 2); },
              "AIPlayersCount 4 is more than the 2 AITargetPoints"},
        Limit{"FewNames",
              {},
              "AIPlayersCount 4 is more than the 3 names in the names resource \"Names\"",
              "Ann\n\n  \nBob\nCid\n"},
        Limit{"RangeOutsideTheKinds",
              [](json& d) {
                  // The start is valid and the range holds 40 - 25 + 1 = 16 props, more than the
                  // 10 refused in RangeTooShort, so only the end beyond 32 is wrong.
                  d["propStartingInd"] = 25;
                  d["propEndingInd"] = 40;
              },
              "(25..40) must lie within 0..32"},
        Limit{"RangeTooShort", [](json& d) { d["propEndingInd"] = 9; }, "the prop range holds 10 props"},
        Limit{"TooFewTries", [](json& d) { d["MonsterMaxTries"] = 3; }, "MonsterMaxTries must be at least 4, is 3"},
        Limit{"MoreTriesThanTargets", [](json& d) { d["MonsterMaxTries"] = 7; },
              "MonsterMaxTries 7 is more than the 6 MonsterTargetPoint entries"},
        Limit{"MissingLevel", [](json& d) { d["Levels"].erase(d["Levels"].size() - 1); },
              "Levels needs 10 level objects, has 9"},
        Limit{"MissingMonster", [](json& d) { d["MonsterTemplates"] = Templates("Hunters/Huggy", 4); },
              "MonsterTemplates needs 5 entries, has 4"},
        Limit{"MissingPlayerMonster", [](json& d) { d["PlayerMonsters"] = Templates("PlayerMonsters/Huggy", 4); },
              "PlayerMonsters needs 5 entries, has 4"}),
    [](const ::testing::TestParamInfo<Limit>& info) { return std::string(info.param.name); });
