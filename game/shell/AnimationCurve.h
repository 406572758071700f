#pragma once
#include <vector>

#include "engine/core/Math.h"

// A curve through keys (time, value). Between two keys it runs straight, or eases in and out
// (flat at every key) when `smooth`; before the first key and after the last it holds their values.
class AnimationCurve {
public:
    std::vector<engine::Vector2> keys;
    bool smooth = false;

    AnimationCurve() = default;
    AnimationCurve(std::vector<engine::Vector2> k, bool s);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    // Keys in time order (content may list them in any order).
    void SortKeys();
};
