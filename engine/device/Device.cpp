/*
 * Answers questions about the machine and holds the device settings, all kept in the DeviceState
 * owned by the engine. Memory size and language use an override when one is set and otherwise ask
 * the system. Low-memory listeners are stored with an id and called in the order they were added.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/render/QualitySettings.h"

namespace engine {

static DeviceState& D() { return Engine::Get().DeviceData(); }

// Reads triples of key, number and unit, and stops at the first text that does not fit. "MemTotal:
// 16303000 kB" gives 15920, the fraction being dropped; text without that entry gives 0.
int Device::ReadMemInfoMB(const std::string& text) {
    std::istringstream in(text);
    std::string key;
    long long kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
    return 0;
}

int Device::systemMemorySize() {
    if (D().memoryOverrideMB) return *D().memoryOverrideMB;
    std::ifstream f("/proc/meminfo");
    std::stringstream ss;
    // If the file cannot be opened the text stays empty, and the size comes out as 0.
    ss << f.rdbuf();
    return ReadMemInfoMB(ss.str());
}

std::string Device::LanguageFromLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> kMap[] = {
        {"en", "English"}, {"de", "German"},   {"fr", "French"},   {"es", "Spanish"}, {"it", "Italian"},
        {"pt", "Portuguese"}, {"ru", "Russian"}, {"ja", "Japanese"}, {"zh", "Chinese"}, {"ko", "Korean"},
        {"tr", "Turkish"}, {"ar", "Arabic"},   {"nl", "Dutch"},    {"pl", "Polish"},  {"sv", "Swedish"},
        {"id", "Indonesian"}, {"hi", "Hindi"}, {"th", "Thai"},     {"vi", "Vietnamese"}, {"uk", "Ukrainian"},
    };
    // Keeps what precedes the region, encoding or modifier: "pt_BR.UTF-8" becomes "pt". With no
    // separator the search returns npos, and the min takes the whole string.
    const std::string code = locale.substr(0, std::min(locale.find_first_of("_.@"), locale.size()));
    for (auto& [c, name] : kMap)
        if (code == c) return name;
    return "Unknown";
}

std::string Device::systemLanguage() {
    if (D().languageOverride) return *D().languageOverride;
    // The first variable that is set and is neither "C" nor "POSIX" decides, even if its language
    // turns out to be unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return LanguageFromLocale(v);
    }
    return "English";
}

NetworkReachability Device::internetReachability() {
    // Reports only the offline flag; no network is probed.
    return D().offline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Device::SetMemoryOverride(std::optional<int> mb) { D().memoryOverrideMB = mb; }
void Device::SetLanguageOverride(std::optional<std::string> language) { D().languageOverride = std::move(language); }
void Device::SetOffline(bool offline) { D().offline = offline; }
int Device::GetQualityLevel() { return D().qualityLevel; }
void Device::SetQualityLevel(int level) { D().qualityLevel = std::clamp(level, 0, QualitySettings::kLevelCount - 1); }
int Device::targetFrameRate() { return D().targetFrameRate; }
void Device::SetTargetFrameRate(int fps) { D().targetFrameRate = fps; }
int Device::sleepTimeout() { return D().sleepTimeout; }
void Device::SetSleepTimeout(int value) { D().sleepTimeout = value; }

int Device::AddLowMemoryListener(std::function<void()> cb) {
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = D().nextListener++;
    D().lowMemoryListeners.emplace_back(id, std::move(cb));
    return id;
}
void Device::RemoveLowMemoryListener(int id) {
    auto& v = D().lowMemoryListeners;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == id; }), v.end());
}
void Device::RaiseLowMemory() {
    // Works on a copy, so a call-back may add or remove listeners without upsetting the loop. One
    // removed during the round is still called in it.
    auto listeners = D().lowMemoryListeners;
    for (auto& [id, cb] : listeners) cb();
}

}  // namespace engine
