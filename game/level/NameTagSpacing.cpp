#include "game/level/NameTagSpacing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

using namespace engine;

void NameTagSpacing::Space(const std::vector<Canvas*>& tags) {
    std::vector<Canvas*> shown;
    for (Canvas* c : tags) {
        if (!c) continue;
        auto [home, fresh] = m_Home.try_emplace(c, c->transform().localPosition());
        if (!fresh) c->transform().SetLocalPosition(home->second);
        if (c->IsVisible()) shown.push_back(c);
    }
    // Lowest on screen first; each later one is lifted over those already placed.
    std::sort(shown.begin(), shown.end(),
              [](const Canvas* a, const Canvas* b) { return a->ScreenRect().y < b->ScreenRect().y; });
    constexpr float kGap = 2.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (int round = 0; round < 4; ++round) {
            const Rect me = shown[i]->ScreenRect();
            if (me.height <= 0.0f) break;
            float lift = 0.0f;
            for (size_t j = 0; j < i; ++j) {
                const Rect other = shown[j]->ScreenRect();
                if (me.Overlaps(other)) lift = std::max(lift, other.yMax() + kGap - me.y);
            }
            if (lift <= 0.0f) break;
            const float metresPerPixel = shown[i]->worldSize.y * shown[i]->transform().lossyScale().y / me.height;
            Transform& t = shown[i]->transform();
            t.SetPosition(t.position() + Vector3(0.0f, lift * metresPerPixel, 0.0f));
        }
    }
}
