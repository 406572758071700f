/*
 * Picks a quality profile and puts it into force on the device and the cameras. Start asks
 * ChooseProfile for a row, by quality level if one is set and otherwise by memory, and
 * ApplyProfile stores it in CurrentProfile, where PerformanceAdapter reads it. While enabled, the
 * component also answers low-memory notices by releasing unused assets and setting the physics
 * step.
 */
#include "game/shell/PerformanceSettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/resources/GC.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PerformanceAdapter.h"

using engine::Device;

namespace {
std::optional<int> g_CommandLine;
bool g_Applied = false;
}  // namespace

const std::array<PerformanceData, PerformanceSettings::kProfileCount>& PerformanceSettings::Profiles() {
    // Rows are ordered by rising QualityIndex, which ProfileIndexForQuality relies on, and their
    // positions are what ProfileIndexForMemory returns.
    static const std::array<PerformanceData, kProfileCount> table{{
        {0, 250.0f, 300.0f, 30},
        {1, 300.0f, 450.0f, 30},
        {1, 400.0f, 500.0f, 30},
        {2, 500.0f, 750.0f, 30},
        {3, 1000.0f, 1000.0f, 60},
        {3, 1500.0f, 1500.0f, 60},
    }};
    return table;
}

int PerformanceSettings::ProfileIndexForMemory(int mb) {
    // The bounds are inclusive: 2048 MB gives row 1 and 2049 MB gives row 2.
    if (mb <= 1024) return 0;
    if (mb <= 2048) return 1;
    if (mb <= 3072) return 2;
    if (mb <= 4096) return 3;
    if (mb <= 6144) return 4;
    return 5;
}

int PerformanceSettings::ProfileIndexForQuality(int level) {
    level = std::clamp(level, 0, engine::QualitySettings::kLevelCount - 1);
    // Keeps the last row that does not exceed the level: level 1 admits rows 0 to 2 and gives 2.
    int found = 0;
    for (int i = 0; i < kProfileCount; ++i)
        if (Profiles()[static_cast<size_t>(i)].QualityIndex <= level) found = i;
    return found;
}

void PerformanceSettings::SetCommandLineQuality(std::optional<int> level) {
    g_CommandLine = level;
}
void PerformanceSettings::ClearCommandLineQuality() {
    g_CommandLine.reset();
}

std::optional<int> PerformanceSettings::QualityOverride() {
    // The command line wins over the stored setting, where a negative value means no choice.
    if (g_CommandLine) return g_CommandLine;
    const int stored = GameSettings::Current().Quality;
    if (stored >= 0) return stored;
    return std::nullopt;
}

int PerformanceSettings::ChooseProfile() {
    if (auto level = QualityOverride()) return ProfileIndexForQuality(*level);
    return ProfileIndexForMemory(Device::systemMemorySize());
}

bool PerformanceSettings::Applied() {
    return g_Applied;
}

void PerformanceSettings::ResetState() {
    CurrentProfile = {};
    g_Applied = false;
    g_CommandLine.reset();
}

void PerformanceSettings::ApplyProfile(int index) {
    CurrentProfile = Profiles()[static_cast<size_t>(std::clamp(index, 0, kProfileCount - 1))];
    // Set before the adapters are called, since their Optimize returns at once while Applied is
    // false.
    g_Applied = true;
    Device::SetQualityLevel(CurrentProfile.QualityIndex);
    if (Device::targetFrameRate() != CurrentProfile.TargetFPS) Device::SetTargetFrameRate(CurrentProfile.TargetFPS);
    // Cameras made before this change take the new far views too; those made later read them.
    if (engine::Engine::Exists())
        for (PerformanceAdapter* a : engine::Engine::Get().FindObjectsOfType<PerformanceAdapter>())
            if (a->OnAwake) a->Optimize();
}

void PerformanceSettings::Optimize_OnLowMemory() {
    const int dropped = engine::Resources::UnloadUnusedAssets();
    engine::Time::SetFixedDeltaTime(0.025f);
    engine::GC::Collect();
    engine::Log::Info("PerformanceSettings: memory is short; released " + std::to_string(dropped) +
                      " unused template(s), physics step 0.025 s");
}

void PerformanceSettings::OnEnable() {
    // Zero means no listener, so enabling twice does not register twice. The listener holds this,
    // which is why OnDisable has to remove it.
    if (m_Listener == 0) m_Listener = Device::AddLowMemoryListener([this] { Optimize_OnLowMemory(); });
}

void PerformanceSettings::OnDisable() {
    if (m_Listener != 0) Device::RemoveLowMemoryListener(m_Listener);
    m_Listener = 0;
}

void PerformanceSettings::Start() {
    ApplyProfile(ChooseProfile());
}
