#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/CharacterName.h"

namespace engine {
class Template;
}

// Authoring data of one character: its template and price. Read-only at run time;
// ownership lives in CharactersData.
class CharacterSpecs {
public:
    ::CharacterName Name = ::CharacterName::Cashier;
    std::shared_ptr<engine::Template> Template;
    bool isUnlocked = false;  // authoring only
    std::int32_t Price = 0;

    // The enumerator's name with every underscore shown as a space.
    std::string CharacterName() const;
};
