/*
 * Evaluates a keyed curve by a binary search for the two keys around a time and a blend of their
 * values. The search needs keys in time order: the constructor sorts them, but code that changes
 * the public list has to call SortKeys before Evaluate.
 */
#include "game/shell/AnimationCurve.h"

#include <algorithm>
#include <utility>

AnimationCurve::AnimationCurve(std::vector<engine::Vector2> k, bool s) : keys(std::move(k)), smooth(s) { SortKeys(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, false);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, true);
}

void AnimationCurve::SortKeys() {
    // Stable, so keys at the same time keep their listed order and a jump in value keeps its
    // direction.
    std::stable_sort(keys.begin(), keys.end(), [](const engine::Vector2& a, const engine::Vector2& b) { return a.x < b.x; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const engine::Vector2& k) { return t < k.x; });
    const engine::Vector2& b = *next;
    const engine::Vector2& a = *(next - 1);
    const float span = b.x - a.x;
    float u = span > 0.0f ? (time - a.x) / span : 1.0f;
    // With keys (0, 0) and (2, 10), time 0.5 gives u = 0.25 and the value 2.5; smoothing turns u
    // into 0.15625 and the value into 1.5625.
    if (smooth) u = u * u * (3.0f - 2.0f * u);
    return a.y + (b.y - a.y) * u;
}
