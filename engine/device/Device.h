#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

struct DeviceState {
    std::optional<int> memoryOverrideMB;
    std::optional<std::string> languageOverride;
    bool offline = false;
    int qualityLevel = 2;
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // -1 never sleep, -2 system setting
    std::vector<std::pair<int, std::function<void()>>> lowMemoryListeners;
    int nextListener = 1;
};

// Facts about the machine the game runs on, each overridable for tests and bots.
class Device {
public:
    static int systemMemorySize();       // MB
    static std::string systemLanguage();  // "English", "German", ... "Unknown"
    static NetworkReachability internetReachability();
    static void SetMemoryOverride(std::optional<int> mb);
    static void SetLanguageOverride(std::optional<std::string> language);
    static void SetOffline(bool offline);

    // The engine's quality level (QualitySettings), 0 to 3; a level outside is clamped.
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
    // Frames a second the window aims at; -1: as fast as the display allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static int AddLowMemoryListener(std::function<void()> cb);
    static void RemoveLowMemoryListener(int id);
    // Raised by the front end when the system says memory is short, or by a test.
    static void RaiseLowMemory();

    // Pure helpers, exposed for tests.
    static int ReadMemInfoMB(const std::string& meminfoText);
    static std::string LanguageFromLocale(const std::string& locale);
};

}  // namespace engine
