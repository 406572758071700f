#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// How the stand-in ad networks answer: every load fills after a short delay (Full), about half of
// them fail (Sparse), none fills (None), or loads fill but every show fails (Fail).
enum class AdFillMode { Full, Sparse, None, Fail };

// The one local setting behind both stand-in networks. Every decision is a function of the seed,
// the network, the kind of ad and how many such loads came before, so the same run decides the
// same way twice.
class AdFill {
public:
    struct Outcome {
        bool fills = false;
        double latency = 0.0;  // seconds of real time until the answer
        std::string error;     // why it did not fill
    };

    static void Configure(AdFillMode mode, std::uint64_t seed);
    static AdFillMode Mode();
    static std::uint64_t Seed();
    // "full", "sparse", "none", "fail"; nothing for another word.
    static std::optional<AdFillMode> Parse(std::string_view word);
    static const char* Name(AdFillMode mode);

    // The answer to the n-th load (from 0) of `kind` on `network`. Offline nothing fills.
    static Outcome DecideLoad(std::string_view network, std::string_view kind, std::uint64_t n);
    // Whether a show of a loaded ad goes on screen.
    static bool ShowSucceeds();
    // A number in [0, 1) drawn from the same inputs, for what else a network decides.
    static double Draw(std::string_view network, std::string_view kind, std::uint64_t n);
};

}  // namespace platform
