#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One entry of the monster list: its control, the chosen marker, its status and unlock progress.
class DisplayMonsterData : public engine::Component {
public:
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::GameObject> Tick;
    engine::Ref<engine::Text> Status;
    engine::Ref<engine::GameObject> LockedTag;
    // The group that shows unlock progress.
    engine::Ref<engine::GameObject> UnlockPercentage;
    engine::Ref<engine::Image> PercentageFill;
    engine::Ref<engine::Text> PercentageText;
};
