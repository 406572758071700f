/*
 * Turns a play time into a value: WrapTime folds the time into the clip by its wrap mode, and
 * Sample blends a track's keys at the time it is given.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 AnimationClip::Track::Sample(float t) const {
    if (keys.empty()) return Vector3(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // With t strictly between the first and last key there is a key on either side, so hi - 1 is
    // valid. Keys at 0 and 2 with t = 0.5 give f = 0.25.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (t - lo->time) / span : 1.0f;
    return lo->value + (hi->value - lo->value) * f;
}

float AnimationClip::Length() const {
    float len = 0.0f;
    for (const Track& t : tracks)
        if (!t.keys.empty()) len = std::max(len, t.keys.back().time);
    return len;
}

static float Repeat(float t, float length) {
    // Floor, not truncation, brings negative times into range: -0.5 with length 2 gives 1.5.
    return t - std::floor(t / length) * length;
}

float AnimationClip::WrapTime(float playTime) const {
    const float len = Length();
    if (len <= 0.0f) return 0.0f;
    switch (wrap) {
        case ClipWrap::Once:
            return std::clamp(playTime, 0.0f, len);
        case ClipWrap::Loop:
            return Repeat(playTime, len);
        case ClipWrap::PingPong: {
            const float m = Repeat(playTime, 2.0f * len);
            // The second half runs backwards: with len 2, a play time of 3 gives 4 - 3 = 1.
            return m <= len ? m : 2.0f * len - m;
        }
    }
    return 0.0f;
}

bool AnimationClip::Finished(float playTime) const {
    return wrap == ClipWrap::Once && playTime >= Length();
}

}  // namespace engine
