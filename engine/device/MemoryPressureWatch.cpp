/*
 * Polls the kernel's memory figures on a background thread and hands a shortage to the main thread
 * through one atomic flag. Run reads the files, IsShort judges them, and OnFrameStart takes the
 * flag and raises the warning. The mutex guards only the stop flag, which the destructor sets
 * before it joins the thread.
 */
#include "engine/device/MemoryPressureWatch.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/device/Device.h"

namespace engine {

namespace {
std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) return {};
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

MemoryPressureWatch::MemoryPressureWatch() : MemoryPressureWatch(Sources{}) {}

MemoryPressureWatch::MemoryPressureWatch(Sources sources) : m_Sources(std::move(sources)) {
    m_Thread = std::thread([this] { Run(); });
}

MemoryPressureWatch::~MemoryPressureWatch() {
    {
        // Set under the lock, so the change cannot slip in between the thread's check of the flag
        // and its going to sleep, which would cost a full poll interval.
        std::lock_guard lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

std::optional<double> MemoryPressureWatch::StallPercent(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Only the "some" line counts. From "some avg10=12.50 avg60=3.00" the number after the six
        // characters of "avg10=" is read, and parsing stops at the space, giving 12.5.
        if (line.rfind("some ", 0) != 0) continue;
        const auto at = line.find("avg10=");
        if (at == std::string::npos) return std::nullopt;
        try {
            return std::stod(line.substr(at + 6));
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<double> MemoryPressureWatch::AvailablePercent(const std::string& text) {
    std::istringstream in(text);
    std::string key, unit;
    long long kb = 0;
    std::optional<long long> total, available;
    while (in >> key >> kb) {
        if (key == "MemTotal:") total = kb;
        if (key == "MemAvailable:") available = kb;
        // Drops the rest of the line, so entries with or without a unit both parse.
        std::getline(in, unit);
    }
    if (!total || !available || *total <= 0) return std::nullopt;
    return 100.0 * static_cast<double>(*available) / static_cast<double>(*total);
}

bool MemoryPressureWatch::IsShort(const std::string& pressure, const std::string& meminfo, const Sources& limits) {
    // A pressure text with no usable figure falls through to the available memory; if that is
    // missing too, memory counts as not short.
    if (!pressure.empty())
        if (auto stall = StallPercent(pressure)) return *stall >= limits.stallPercent;
    if (auto available = AvailablePercent(meminfo)) return *available < limits.availablePercent;
    return false;
}

void MemoryPressureWatch::Run() {
    bool wasShort = false;
    std::unique_lock lock(m_Mutex);
    while (!m_Stop) {
        // The files are read without the lock, so the destructor can set the stop flag meanwhile.
        lock.unlock();
        const bool isShort =
            IsShort(ReadFile(m_Sources.pressureFile), ReadFile(m_Sources.meminfoFile), m_Sources);
        // Only the change from fine to short sets the flag; a shortage already there at the first
        // poll counts as one.
        if (isShort && !wasShort) m_Pending.store(true, std::memory_order_release);
        wasShort = isShort;
        lock.lock();
        m_Wake.wait_for(lock, std::chrono::duration<double>(m_Sources.pollSeconds), [this] { return m_Stop; });
    }
}

void MemoryPressureWatch::OnFrameStart() {
    // Game code runs on the main thread only: the warning waits for the frame.
    if (m_Pending.load(std::memory_order_acquire) && m_Pending.exchange(false)) Device::RaiseLowMemory();
}

}  // namespace engine
