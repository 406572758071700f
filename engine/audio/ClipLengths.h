#pragma once
#include <string>
#include <string_view>

namespace engine {

// How long each named clip plays, in seconds. The front end fills it from the sounds it made (or the
// content from its clip table); a clip nobody described lasts one second, so headless runs still end
// non-looping sounds.
class ClipLengths {
public:
    static constexpr float kDefaultLength = 1.0f;

    static void Set(std::string_view clip, float seconds);
    static float Get(std::string_view clip);
    static bool Has(std::string_view clip);
    static void Clear();
};

}  // namespace engine
