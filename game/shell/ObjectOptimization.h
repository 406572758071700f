#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

enum class ObjectsAction { Enable = 0, Disable = 1, Destroy = 2, Instantiate = 3 };

// One entry of OptimizeForMobile: what to do with an object on machines whose memory lies in
// RamRange (whole gigabytes, both ends included).
struct ObjectOptimization {
    ObjectsAction Action = ObjectsAction::Enable;
    engine::Vector2 RamRange{1.0f, 4.0f};
    // A scene object; for Instantiate, the template to copy.
    engine::Ref<engine::GameObject> TargetObj;
    std::shared_ptr<engine::Template> TargetTemplate;

    // Memory rounded up to whole gigabytes lies in RamRange; an upper end of 8 stands for 8 GB and more.
    bool DeviceRamIsValid() const;
    static bool RamIsValid(engine::Vector2 range, int memoryMB);
    bool HasTarget() const;
};
