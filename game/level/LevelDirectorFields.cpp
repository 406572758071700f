/*
 * Checks the scene values that both level directors rely on, so that a badly filled scene is
 * reported as a readable sentence rather than by an index out of range. The checks run in a fixed
 * order, because later ones rest on what earlier ones have established.
 */
#include "game/level/LevelDirectorFields.h"

#include <sstream>

#include "engine/resources/Resources.h"
#include "game/data/CharacterName.h"
#include "game/data/Monsters.h"

namespace {

int NameCount() {
    // A missing resource counts as zero names, so the caller's check fails for any AI count it
    // lets through. Blank lines are left out, also those holding only a carriage return:
    // "Ann\r\n\r\nBob" gives 2.
    const auto text = engine::Resources::LoadText("Names");
    if (!text) return 0;
    std::istringstream in(*text);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
        if (line.find_first_not_of(" \t\r\v\f") != std::string::npos) ++n;
    return n;
}

std::string Num(size_t n) { return std::to_string(n); }

}  // namespace

std::string CheckAIHidersAndProps(const LevelDirector& d, int minProps) {
    const int ai = d.AIPlayersCount;
    if (ai < 1) return "AIPlayersCount must be at least 1, is " + std::to_string(ai);
    if (ai > static_cast<int>(d.AIPlayers.size()))
        return "AIPlayersCount " + std::to_string(ai) + " is more than the " + Num(d.AIPlayers.size()) +
               " AI hider templates in AIPlayers";
    if (ai > static_cast<int>(d.AISpawnPoints.size()))
        return "AIPlayersCount " + std::to_string(ai) + " is more than the " + Num(d.AISpawnPoints.size()) +
               " AISpawnPoints";
    if (ai > static_cast<int>(d.AITargetPoints.size()))
        return "AIPlayersCount " + std::to_string(ai) + " is more than the " + Num(d.AITargetPoints.size()) +
               " AITargetPoints";
    if (const int names = NameCount(); ai > names)
        return "AIPlayersCount " + std::to_string(ai) + " is more than the " + std::to_string(names) +
               " names in the names resource \"Names\"";
    // Tested before the count below, which therefore works on an ordered range and is at least 1.
    if (d.propStartingInd < 0 || d.propEndingInd > AllPropsCount - 1 || d.propStartingInd > d.propEndingInd)
        return "the prop range propStartingInd..propEndingInd (" + std::to_string(d.propStartingInd) + ".." +
               std::to_string(d.propEndingInd) + ") must lie within 0..32";
    // Both ends are included: 0..4 holds 5 props. That is enough for 4 AI hiders plus the player,
    // but 5 AI hiders would need 6.
    const int props = d.propEndingInd - d.propStartingInd + 1;
    if (props < minProps || props < ai + 1)
        return "the prop range holds " + std::to_string(props) + " props; it needs at least " +
               (minProps > 1 ? std::to_string(minProps) + " and at least " : std::string()) + "AIPlayersCount + 1";
    return {};
}

// Only the lengths are compared, and extra entries are accepted. Characters take their
// CharacterName from their position in the list, so a short list lacks the last ones.
std::string CheckRosterTemplates(const LevelDirector& d) {
    if (d.MonsterTemplates.size() < static_cast<size_t>(MonsterCount))
        return "MonsterTemplates needs " + std::to_string(MonsterCount) + " entries, has " + Num(d.MonsterTemplates.size());
    if (d.AllCharactersData.size() < static_cast<size_t>(CharacterCount))
        return "AllCharactersData needs " + std::to_string(CharacterCount) + " character templates, has " +
               Num(d.AllCharactersData.size());
    return {};
}
