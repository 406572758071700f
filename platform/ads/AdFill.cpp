/*
 * Works out the ad networks' answers by arithmetic: besides the arguments, only the mode, the seed
 * and the device's reachability count. Draw hashes seed, network, kind and load number into a
 * fraction, which DecideLoad turns into a delay and, in Sparse mode, a yes or no. Both settings
 * are atomic, so one thread may read them while another sets them.
 */
#include "platform/ads/AdFill.h"

#include <atomic>

#include "engine/device/Device.h"

namespace platform {

namespace {
std::atomic<AdFillMode> g_Mode{AdFillMode::Full};
std::atomic<std::uint64_t> g_Seed{0x5eedULL};

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

std::uint64_t Hash(std::string_view s) {
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a: stable across runs and machines
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
    return h;
}
}  // namespace

void AdFill::Configure(AdFillMode mode, std::uint64_t seed) {
    g_Mode = mode;
    g_Seed = seed;
}

AdFillMode AdFill::Mode() { return g_Mode; }
std::uint64_t AdFill::Seed() { return g_Seed; }

std::optional<AdFillMode> AdFill::Parse(std::string_view word) {
    if (word == "full") return AdFillMode::Full;
    if (word == "sparse") return AdFillMode::Sparse;
    if (word == "none") return AdFillMode::None;
    if (word == "fail") return AdFillMode::Fail;
    return std::nullopt;
}

const char* AdFill::Name(AdFillMode mode) {
    switch (mode) {
        case AdFillMode::Full: return "full";
        case AdFillMode::Sparse: return "sparse";
        case AdFillMode::None: return "none";
        case AdFillMode::Fail: return "fail";
    }
    return "full";
}

double AdFill::Draw(std::string_view network, std::string_view kind, std::uint64_t n) {
    // The load number is mixed before it goes in, so that neighbouring loads give unrelated draws.
    const std::uint64_t h = Mix(Mix(g_Seed.load() ^ Hash(network)) ^ Hash(kind) ^ Mix(n));
    // The top 53 bits fit a double exactly, and dividing by 2^53 keeps the result below 1. An h of
    // 2^63 gives 0.5.
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// The suffixes give delay and fill separate draws, so a slow answer says nothing about its
// outcome. A latency draw of 0.5 gives 0.4 + 0.6 = 1.0 s, and a failed load waits its delay too.
AdFill::Outcome AdFill::DecideLoad(std::string_view network, std::string_view kind, std::uint64_t n) {
    Outcome o;
    // Between 0.4 and 1.6 s, as a real network answers.
    o.latency = 0.4 + 1.2 * Draw(network, std::string(kind) + "/latency", n);
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        o.error = "No network connection";
        return o;
    }
    switch (g_Mode.load()) {
        case AdFillMode::Full:
        case AdFillMode::Fail: o.fills = true; break;
        case AdFillMode::Sparse: o.fills = Draw(network, std::string(kind) + "/fill", n) < 0.5; break;
        case AdFillMode::None: o.fills = false; break;
    }
    if (!o.fills) o.error = "No fill";
    return o;
}

bool AdFill::ShowSucceeds() { return g_Mode.load() != AdFillMode::Fail; }

}  // namespace platform
