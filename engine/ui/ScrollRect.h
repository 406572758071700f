#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Scrollbar;

// A viewport over a larger content widget that a drag scrolls. The viewport clips what is inside.
// Normalized positions are 0 at the bottom (left) and 1 at the top (right), as the scroll bars'.
class ScrollRect : public Widget {
public:
    ScrollRect();

    Ref<Widget> content;
    bool vertical = true;
    bool horizontal = false;
    Ref<Scrollbar> verticalScrollbar;
    Ref<Scrollbar> horizontalScrollbar;
    Event<Vector2> onValueChanged;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    bool AcceptsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Keeps the content covering the viewport (or at its top-left when smaller).
    void ClampContent();
    void SyncScrollbars();
    void Link();
    void Unlink();
    void MoveContent(Vector2 screenDelta);
    Ref<Scrollbar> m_LinkedV, m_LinkedH;
    int m_VListener = 0, m_HListener = 0;
    bool m_Syncing = false;
};

}  // namespace engine
