#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

// The F1 overlay: frame time, object count, and an inspector of live objects with their components'
// declared fields.
class DebugOverlay {
public:
    struct FrameInfo {
        float frameMs = 0.0f;
        int drawCalls = 0;
        size_t instances = 0;
        size_t shadows = 0;
        int widgets = 0;
        size_t thumbnails = 0;
        size_t voices = 0;
    };

    // What the inspector shows of an object: a section for the object itself (tag, layer, flags,
    // local transform), then one per component with its declared fields as "name: value".
    struct Section {
        std::string title;
        bool enabled = true;
        std::vector<std::string> lines;
    };
    static std::vector<Section> Inspect(const GameObject& go);

    bool visible() const { return m_Visible; }
    void Select(GameObject* go) { m_Selected = go; }
    GameObject* selected() const { return m_Selected.Get(); }
    void Toggle() { m_Visible = !m_Visible; }
    void SetVisible(bool on) { m_Visible = on; }
    // Records the frame time even while hidden, so the graph is full when it opens.
    void Record(float frameMs);
    // ImGui calls; between NewFrame and Render.
    void Draw(Engine& engine, const FrameInfo& info);

private:
    void DrawTree(GameObject& go);
    void DrawInspector(GameObject& go);

    bool m_Visible = false;
    std::array<float, 240> m_History{};
    size_t m_Next = 0;
    Ref<GameObject> m_Selected;
    char m_Filter[64] = {};
};

}  // namespace engine
