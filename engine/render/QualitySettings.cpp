#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/device/Device.h"

namespace engine {

namespace {
// Resolution is the lever that counts most where the picture is filled in software; shadows are
// blended quads, so their count costs fill rate too. The lowest level also draws every material with
// the cheaper program.
constexpr QualityLevers kLevels[QualitySettings::kLevelCount] = {
    {0.5f, 0.0f, 0.35f, 1, true},
    {0.7f, 12.0f, 0.6f, 0},
    {0.85f, 30.0f, 1.0f, 0},
    {1.0f, 1e9f, 1.5f, 0},
};
constexpr const char* kNames[QualitySettings::kLevelCount] = {"Low", "Medium", "High", "Ultra"};
}  // namespace

const char* QualitySettings::Name(int level) {
    return kNames[std::clamp(level, 0, kLevelCount - 1)];
}

QualityLevers QualitySettings::Levers(int level) {
    return kLevels[std::clamp(level, 0, kLevelCount - 1)];
}

QualityLevers QualitySettings::Current() {
    return Levers(Device::GetQualityLevel());
}

}  // namespace engine
