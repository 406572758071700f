/*
 * Builds a banner strip on the banners' overlay canvas and keeps it in step with two flags, shown
 * and filled. Create makes an object with a background image, a label child and the component
 * itself. Changes to the flags or the width go through Apply, which rewrites the label and
 * switches the object on or off.
 */
#include "platform/ads/BannerOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/OverlayCanvas.h"

namespace platform {

namespace {
struct Placement {
    engine::Vector2 anchor;
    engine::Vector2 pivot;
};

// Anchor and pivot are the same point, so the strip lies flush with its edge or corner: TopRight
// puts the strip's own top right corner on the canvas's. A value outside the enum lands at the
// bottom.
Placement PlacementOf(ScreenAnchor a) {
    switch (a) {
        case ScreenAnchor::Top: return {{0.5f, 1.0f}, {0.5f, 1.0f}};
        case ScreenAnchor::Bottom: return {{0.5f, 0.0f}, {0.5f, 0.0f}};
        case ScreenAnchor::TopLeft: return {{0.0f, 1.0f}, {0.0f, 1.0f}};
        case ScreenAnchor::TopRight: return {{1.0f, 1.0f}, {1.0f, 1.0f}};
        case ScreenAnchor::BottomLeft: return {{0.0f, 0.0f}, {0.0f, 0.0f}};
        case ScreenAnchor::BottomRight: return {{1.0f, 0.0f}, {1.0f, 0.0f}};
        case ScreenAnchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
        case ScreenAnchor::CenterLeft: return {{0.0f, 0.5f}, {0.0f, 0.5f}};
        case ScreenAnchor::CenterRight: return {{1.0f, 0.5f}, {1.0f, 0.5f}};
    }
    return {{0.5f, 0.0f}, {0.5f, 0.0f}};
}
}  // namespace

BannerOverlay* BannerOverlay::Create(const std::string& network, const std::string& format, engine::Vector2 size,
                                     ScreenAnchor anchor, engine::Color background) {
    engine::Canvas* canvas = OverlayCanvas::Get(OverlayCanvas::Layer::Banners);
    // Callers must expect null when there is no canvas.
    if (!canvas) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("Ad" + format);
    go->transform().SetParent(&canvas->gameObject().transform(), false);
    engine::Image* back = go->AddComponent<engine::Image>();
    const Placement p = PlacementOf(anchor);
    back->anchorMin = back->anchorMax = p.anchor;
    back->pivot = p.pivot;
    back->sizeDelta = size;
    back->color = background;
    back->raycastTarget = false;

    engine::GameObject* labelGo = engine::GameObject::Create("Label");
    labelGo->transform().SetParent(&go->transform(), false);
    engine::Text* label = labelGo->AddComponent<engine::Text>();
    label->Stretch();
    label->color = engine::Color(1, 1, 1, 0.9f);
    // Two fifths of the height, at most 22: a strip 50 high gets 20, one 250 high gets 22.
    label->fontSize = std::fmin(22.0f, size.y * 0.4f);
    label->alignment = engine::TextAlign::MiddleCenter;

    BannerOverlay* b = go->AddComponent<BannerOverlay>();
    b->m_Back = back;
    b->m_Label = label;
    b->m_Network = network;
    b->m_Format = format;
    // Both flags are still false, so this switches the new object off until it is shown and
    // filled.
    b->Apply();
    return b;
}

engine::Vector2 BannerOverlay::size() const { return m_Back->sizeDelta; }

void BannerOverlay::SetShown(bool shown) {
    m_Shown = shown;
    Apply();
}

void BannerOverlay::SetFilled(bool filled) {
    m_Filled = filled;
    Apply();
}

void BannerOverlay::SetWidth(float width) {
    m_Back->sizeDelta.x = width;
    Apply();
}

void BannerOverlay::SetBackground(engine::Color color) { m_Back->color = color; }

void BannerOverlay::Apply() {
    const engine::Vector2 s = m_Back->sizeDelta;
    m_Label->text = m_Network + " " + m_Format + " ad \xC2\xB7 " + std::to_string(static_cast<int>(s.x)) + " \xC3\x97 " +
                    std::to_string(static_cast<int>(s.y));
    gameObject().SetActive(Visible());
}

void BannerOverlay::Remove() {
    // Cleared first, so Visible() is false at once, whenever the engine carries out the destroy.
    m_Shown = m_Filled = false;
    engine::Object::Destroy(&gameObject());
}

}  // namespace platform
