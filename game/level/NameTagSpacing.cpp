#include "game/level/NameTagSpacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutMemo.h"
#include "engine/ui/Text.h"
#include "game/level/AIManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/PropsManager.h"

using namespace engine;

namespace {

// The prop a hider stands as, while it shows.
PropsManager* ShownProp(PropsManager* prop) {
    return prop && prop->gameObject().activeInHierarchy() ? prop : nullptr;
}

Color Faded(Color c, float factor) {
    c.a *= factor;
    return c;
}

// Whether the segment from `a` to `b` passes through the box (slab test).
bool SegmentMeetsBox(const Vector3& a, const Vector3& b, const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max(), d = b - a;
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - a[i]) / d[i], far = (hi[i] - a[i]) / d[i];
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

// The bodies of the monsters in the level, which walk in front of the hiders. Looked for among the
// capsules (one a character) rather than every object of the level: this runs every frame, and a
// level with many hiders has tens of thousands of objects.
void MonsterBodies(std::vector<Bounds>& out) {
    out.clear();
    Engine::Get().ForEachObjectOfType<CapsuleCollider>([&](CapsuleCollider* body) {
        GameObject& m = body->gameObject();
        if (m.CompareTag("Monster") && m.GetComponent<CapsuleCollider>() == body) out.push_back(body->bounds());
    });
}

}  // namespace

NameTagSpacing::Tag NameTagSpacing::Of(AIManager& ai) {
    return {ai.IDCanvas.Get(), ai.IDText.Get(), ai.CurrentProp(), kOverProp};
}

NameTagSpacing::Tag NameTagSpacing::Of(PlayerManager& player) {
    Canvas* c = player.IDCanvas.Get();
    // Clear over the marker (0.42 m high) and half the tag's own height.
    return {c, c ? c->gameObject().GetComponentInChildren<Text>(true) : nullptr, player.CurrentProp(),
            PlayerManager::kMarkerOverProp + 0.45f};
}

NameTagSpacing::Home& NameTagSpacing::HomeOf(size_t place, const Canvas* c, const Text* text) {
    if (place < m_Slots.size() && m_Slots[place].canvas == c) return *m_Slots[place].home;
    auto [home, fresh] = m_Home.try_emplace(c, Home{c->transform().localPosition(), {}, {}});
    if (fresh && text) {
        home->second.color = text->color;
        home->second.outline = text->outlineColor;
    }
    if (place >= m_Slots.size()) m_Slots.resize(place + 1);
    m_Slots[place] = {c, &home->second, false, nullptr, 0, nullptr, 0.0f, 0.0f, {}, {}};
    return home->second;
}

void NameTagSpacing::Place(const std::vector<Tag>& tags) {
    std::vector<Bounds>& monsters = m_Monsters;
    bool monstersLooked = false;
    std::vector<Placed>& shown = m_Shown;
    shown.clear();
    // Where each tag lands is one camera projection, asked for several ways: worked out once, and the
    // camera found once for all of them. One scope serves the whole pass: each tag is moved before it
    // is first looked at, and moving one tag moves no other.
    LayoutMemo memo;
    for (size_t k = 0; k < tags.size(); ++k) {
        const Tag& tag = tags[k];
        Canvas* c = tag.canvas;
        if (!c) continue;
        Text* text = tag.text;
        const Home& home = HomeOf(k, c, text);
        // Back home, or over the prop while it shows; a hidden tag just waits at home. Set only when
        // that is not where the tag already stands: a tag that did not move keeps its world matrix
        // and its children's.
        Transform& t = c->transform();
        const Transform* parent = t.parent();
        const bool shows = c->isActiveAndEnabled();
        Vector3 local = home.local;
        Vector3 anchor = local;
        if (shows) {
            PropsManager* prop = ShownProp(tag.prop);
            const float top = prop ? prop->Top() : 0.0f;
            const uint64_t parentVersion = parent ? parent->Version() : 0;
            Slot& slot = m_Slots[k];
            if (slot.placed && slot.parent == parent && slot.parentVersion == parentVersion && slot.prop == prop &&
                slot.top == top && slot.overProp == tag.overProp) {
                anchor = slot.anchor;
                local = slot.local;
            } else {
                anchor = parent ? parent->TransformPoint(local) : local;
                if (prop) {
                    anchor.y = top;
                    const Vector3 over(anchor.x, anchor.y + tag.overProp, anchor.z);
                    local = parent ? parent->InverseTransformPoint(over) : over;
                }
                slot.placed = true;
                slot.parent = parent;
                slot.parentVersion = parentVersion;
                slot.prop = prop;
                slot.top = top;
                slot.overProp = tag.overProp;
                slot.anchor = anchor;
                slot.local = local;
            }
        }
        if (t.localPosition() != local) t.SetLocalPosition(local);
        if (text) {
            text->color = home.color;
            text->outlineColor = home.outline;
        }
        if (!shows) continue;
        if (!c->IsVisible()) continue;
        if (!monstersLooked) {
            MonsterBodies(monsters);
            monstersLooked = true;
        }
        const Camera* cam = c->ViewCamera();
        const Vector3 eye = cam ? cam->transform().position() : Vector3(0.0f);
        const bool covered =
            cam && std::any_of(monsters.begin(), monsters.end(), [&](const Bounds& body) {
                return SegmentMeetsBox(eye, c->transform().position(), body) || SegmentMeetsBox(eye, anchor, body);
            });
        if (covered) {
            if (text) {
                text->color.a = 0.0f;
                text->outlineColor.a = 0.0f;
            }
            continue;
        }
        shown.push_back({c, text, cam, c->ScreenPoint().z, c->ScreenRect()});
    }
}

void NameTagSpacing::Space(const std::vector<Tag>& tags) {
    Place(tags);
    std::vector<Placed>& shown = m_Shown;
    // Lowest on screen first; each later one is lifted over those already placed, by one tag height
    // at most: a taller lift would leave the tag over someone else's prop.
    std::sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) { return a.rect.y < b.rect.y; });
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
        shown[i].rect = shown[i].canvas->ScreenRectThrough(shown[i].camera);
    }
    // A tag cut by the screen's edge (a hider walking past the camera) slides back inside, so its
    // name reads whole; one wholly off the screen stays there.
    const Rect screen(0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::kReferenceHeight);
    for (Placed& p : shown) {
        const Rect r = p.rect;
        if (r.height <= 0.0f || !r.Overlaps(screen)) continue;
        const float dx = r.x < 0.0f ? -r.x : std::min(0.0f, screen.xMax() - r.xMax());
        const float dy = r.y < 0.0f ? -r.y : std::min(0.0f, screen.yMax() - r.yMax());
        if (dx == 0.0f && dy == 0.0f) continue;  // most tags: no camera to look for
        const Camera* cam = p.camera;
        if (!cam) continue;
        const float metresPerPixel = p.canvas->worldSize.y * p.canvas->transform().lossyScale().y / r.height;
        const Transform& view = cam->transform();
        Transform& t = p.canvas->transform();
        t.SetPosition(t.position() + (view.right() * dx + view.up() * dy) * metresPerPixel);
        p.rect = p.canvas->ScreenRectThrough(cam);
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
