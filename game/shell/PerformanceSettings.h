#pragma once
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "game/shell/PerformanceData.h"

// Picks one of six quality profiles by the machine's memory (or by the player's choice of quality)
// when its scene starts, applies its quality level and frame rate, and answers the system's
// low-memory warning while enabled. Sits first in the splash scene, so that later scenes' cameras
// find the profile in force.
class PerformanceSettings : public engine::Component {
public:
    static constexpr int kProfileCount = 6;
    // The profile in force for the rest of the process; zeros until one is applied.
    static inline PerformanceData CurrentProfile{};
    static const std::array<PerformanceData, kProfileCount>& Profiles();

    // The profile of a machine with `memoryMB`: up to 1024 → 0, ... above 6144 → 5.
    static int ProfileIndexForMemory(int memoryMB);
    // The richest profile of a quality level (the level clamped to the engine's).
    static int ProfileIndexForQuality(int level);
    // The quality level asked for on the command line (--quality), for the whole run unless the
    // player picks another on the settings screen; nullopt: none.
    static void SetCommandLineQuality(std::optional<int> level);
    static void ClearCommandLineQuality();
    // The quality level chosen over the memory's: the command line's, else the stored setting's.
    static std::optional<int> QualityOverride();
    // The profile to use now: by the override, else by memory.
    static int ChooseProfile();
    // Makes profile `index` the current one: quality level, frame rate, and the far views of the
    // cameras already in the scene.
    static void ApplyProfile(int index);
    // Whether a profile has been applied in this process.
    static bool Applied();
    // No profile and no command-line quality: a new world starts like this.
    static void ResetState();

    // Frees what it can when memory is short: unused assets, a coarser physics step, the heap.
    void Optimize_OnLowMemory();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int m_Listener = 0;
};
