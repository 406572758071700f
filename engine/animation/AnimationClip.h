#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What a track drives on its transform, all in local space. Rotations are euler degrees (x, y, z) so a
// swing of more than half a turn can be authored.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };

enum class ClipWrap {
    Once,      // plays to the end and holds the last pose
    Loop,      // starts over
    PingPong,  // runs back and forth
};

// Authored motion: keyframed tracks, each on a child found by path from the animator's object
// ("Arm/Hand"; empty = the animator's own object). Values are blended linearly between keys.
class AnimationClip {
public:
    struct Key {
        float time = 0.0f;
        Vector3 value{0.0f};
    };
    struct Track {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        std::vector<Key> keys;  // in time order
        // Holds the first and last key outside them; a track without keys gives zero.
        Vector3 Sample(float t) const;
    };

    std::string name;
    ClipWrap wrap = ClipWrap::Once;
    std::vector<Track> tracks;

    // The time of the last key of any track.
    float Length() const;
    // The clip's own time for a play time, after wrapping.
    float WrapTime(float playTime) const;
    // Whether a clip played for `playTime` has reached its end (never for Loop and PingPong).
    bool Finished(float playTime) const;
};

}  // namespace engine
