#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/CharacterSpecs.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One entry of the character list: its controls and markers, the model on the stage, and the
// character's authoring data (its price).
class DisplayCharacterData : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    // Shown on the chosen character.
    engine::Ref<engine::GameObject> Tick;
    // Shown on a character sold for coins.
    engine::Ref<engine::GameObject> Lock;
    engine::Ref<engine::Text> chPrice;
    // Shown on a character unlocked by rewarded ads.
    engine::Ref<engine::GameObject> Ad;
    engine::Ref<engine::Text> adCount;
    engine::Ref<engine::GameObject> Model;
    CharacterSpecs CharData;
};
