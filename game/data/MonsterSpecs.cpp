/*
 * Makes a monster's display name by replacing underscores in a copy.
 */
#include "game/data/MonsterSpecs.h"

#include <algorithm>

std::string MonsterSpecs::CharacterName() const {
    std::string shown = ToString(Name);
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}
