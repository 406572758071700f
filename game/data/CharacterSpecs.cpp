/*
 * Edits a copy of the name, so ToString's table stays unchanged.
 */
#include "game/data/CharacterSpecs.h"

#include <algorithm>

std::string CharacterSpecs::CharacterName() const {
    std::string shown = ToString(Name);
    std::replace(shown.begin(), shown.end(), '_', ' ');
    return shown;
}
