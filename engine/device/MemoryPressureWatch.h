#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/EngineSystem.h"

namespace engine {

// The system's low-memory warning on Linux. A thread of its own reads the kernel's memory
// pressure (the share of the last ten seconds in which some task stalled waiting for memory) or,
// where the kernel has no pressure file, the memory still available; when memory turns short it
// marks a warning, which the next frame raises on the main thread (Device::RaiseLowMemory). One
// warning per spell of shortage: it is raised again only once memory has been fine in between.
class MemoryPressureWatch : public EngineSystem {
public:
    struct Sources {
        std::string pressureFile = "/proc/pressure/memory";
        std::string meminfoFile = "/proc/meminfo";
        double pollSeconds = 1.0;
        // Short when some task stalled for at least this share of the last 10 s (percent).
        double stallPercent = 10.0;
        // Without a pressure file: short when less than this share of the memory is available.
        double availablePercent = 5.0;
    };

    MemoryPressureWatch();
    explicit MemoryPressureWatch(Sources sources);
    ~MemoryPressureWatch() override;
    MemoryPressureWatch(const MemoryPressureWatch&) = delete;
    MemoryPressureWatch& operator=(const MemoryPressureWatch&) = delete;

    void OnFrameStart() override;

    // The "some avg10" figure of a pressure file's text; none when it has no such line.
    static std::optional<double> StallPercent(const std::string& pressureText);
    // MemAvailable over MemTotal in percent; none when either is missing.
    static std::optional<double> AvailablePercent(const std::string& meminfoText);
    // Whether memory is short by these texts (an empty pressure text: the kernel has no file).
    static bool IsShort(const std::string& pressureText, const std::string& meminfoText, const Sources& limits);

private:
    void Run();

    Sources m_Sources;
    std::atomic<bool> m_Pending{false};
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace engine
