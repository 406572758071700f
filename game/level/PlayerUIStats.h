#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

// One row of the end panel's result board.
class PlayerUIStats : public engine::Component {
public:
    engine::Ref<engine::Text> PID;
    engine::Ref<engine::Image> Emoji;
};
