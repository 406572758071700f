#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/Monsters.h"

namespace engine {
class Template;
}

// Authoring data of one monster, the same shape as CharacterSpecs.
class MonsterSpecs {
public:
    Monsters Name = Monsters::Huggy;
    std::shared_ptr<engine::Template> Template;
    bool isUnlocked = false;  // authoring only
    std::int32_t Price = 0;

    // The enumerator's name with every underscore shown as a space.
    std::string CharacterName() const;
};
