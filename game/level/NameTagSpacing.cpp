#include "game/level/NameTagSpacing.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/level/AIManager.h"
#include "game/level/PropsManager.h"

using namespace engine;

namespace {

struct Placed {
    Canvas* canvas;
    Text* text;
    float distance;
    Rect rect;  // on screen, kept up to date as the tag is lifted: working it out is the costly part
    bool faint = false;
};

// The top of the prop a hider stands as, or false while it is not a prop.
bool PropTop(AIManager& ai, float& top) {
    PropsManager* prop = ai.CurrentProp();
    if (!prop || !prop->gameObject().activeInHierarchy()) return false;
    top = prop->Top();
    return true;
}

Color Faded(Color c, float factor) {
    c.a *= factor;
    return c;
}

}  // namespace

void NameTagSpacing::Space(const std::vector<AIManager*>& hiders) {
    std::vector<Placed> shown;
    for (AIManager* ai : hiders) {
        Canvas* c = ai ? ai->IDCanvas.Get() : nullptr;
        if (!c) continue;
        Text* text = ai->IDText.Get();
        auto [home, fresh] = m_Home.try_emplace(c, Home{c->transform().localPosition(), {}, {}});
        if (fresh && text) {
            home->second.color = text->color;
            home->second.outline = text->outlineColor;
        }
        c->transform().SetLocalPosition(home->second.local);
        if (float top = 0.0f; PropTop(*ai, top)) {
            Vector3 p = c->transform().position();
            c->transform().SetPosition(Vector3(p.x, top + kOverProp, p.z));
        }
        if (text) {
            text->color = home->second.color;
            text->outlineColor = home->second.outline;
        }
        if (c->IsVisible()) shown.push_back({c, text, c->ScreenPoint().z, c->ScreenRect()});
    }
    // Lowest on screen first; each later one is lifted over those already placed, by one tag height
    // at most: a taller lift would leave the tag over someone else's prop.
    std::sort(shown.begin(), shown.end(),
              [](const Placed& a, const Placed& b) { return a.rect.y < b.rect.y; });
    constexpr float kGap = 2.0f;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Rect start = shown[i].rect;
        if (start.height <= 0.0f) continue;
        float lift = 0.0f;
        for (size_t j = 0; j < i; ++j) {
            const Rect& other = shown[j].rect;
            if (start.Overlaps(other)) lift = std::max(lift, other.yMax() + kGap - start.y);
        }
        lift = std::min(lift, start.height + kGap);
        if (lift <= 0.0f) continue;
        const float metresPerPixel =
            shown[i].canvas->worldSize.y * shown[i].canvas->transform().lossyScale().y / start.height;
        Transform& t = shown[i].canvas->transform();
        t.SetPosition(t.position() + Vector3(0.0f, lift * metresPerPixel, 0.0f));
        shown[i].rect = shown[i].canvas->ScreenRect();
    }
    // Where tags still cover one another, the nearer one reads and the farther one goes faint.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].rect.Overlaps(shown[j].rect))
                (shown[i].distance > shown[j].distance ? shown[i] : shown[j]).faint = true;
    for (Placed& p : shown)
        if (p.faint && p.text) {
            p.text->color = Faded(p.text->color, kFaint);
            p.text->outlineColor = Faded(p.text->outlineColor, kFaint);
        }
}
