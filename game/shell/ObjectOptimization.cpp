/*
 * Decides whether an entry applies to this machine and whether it has something to act on.
 */
#include "game/shell/ObjectOptimization.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"

bool ObjectOptimization::RamIsValid(engine::Vector2 range, int memoryMB) {
    // 3500 MB becomes 4523 / 1024 = 4, while 4097 MB becomes 5.
    const int g = (memoryMB + 1023) / 1024;
    const float gb = static_cast<float>(g);
    return (range.x <= gb && gb <= range.y) || (range.y == 8.0f && g > 7);
}

bool ObjectOptimization::DeviceRamIsValid() const {
    return RamIsValid(RamRange, engine::Device::systemMemorySize());
}

bool ObjectOptimization::HasTarget() const {
    return Action == ObjectsAction::Instantiate ? TargetTemplate != nullptr : bool(TargetObj);
}
