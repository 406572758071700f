#include "frontend/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool Matches(const GameObject& go, const char* filter) {
    if (!filter[0]) return true;
    if (go.name.find(filter) != std::string::npos) return true;
    for (Transform* c : go.transform().Children())
        if (Matches(c->gameObject(), filter)) return true;
    return false;
}
}  // namespace

void DebugOverlay::Record(float frameMs) {
    m_History[m_Next] = frameMs;
    m_Next = (m_Next + 1) % m_History.size();
}

void DebugOverlay::Draw(Engine& engine, const FrameInfo& info) {
    if (!m_Visible) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 600), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    if (!ImGui::Begin("Debug (F1)", &m_Visible)) {
        ImGui::End();
        return;
    }
    float worst = 0.0f, sum = 0.0f;
    for (float v : m_History) {
        worst = std::max(worst, v);
        sum += v;
    }
    ImGui::Text("Frame %.2f ms   mean %.2f ms   worst %.2f ms", info.frameMs, sum / static_cast<float>(m_History.size()),
                worst);
    ImGui::PlotLines("##frames", m_History.data(), static_cast<int>(m_History.size()), static_cast<int>(m_Next), nullptr,
                     0.0f, std::max(worst, 16.7f), ImVec2(-1, 50));
    ImGui::Text("Objects %zu   components %zu", engine.ObjectCount(), engine.Components().size());
    ImGui::Text("Draw calls %d   instances %zu   shadows %zu", info.drawCalls, info.instances, info.shadows);
    ImGui::Text("Widgets %d   thumbnails %zu   voices %zu", info.widgets, info.thumbnails, info.voices);
    ImGui::Text("Scene \"%s\"   time %.2f s   scale %.2f", engine.ActiveScene().name().c_str(), engine.TimeData().time,
                engine.TimeData().timeScale);
    ImGui::Separator();
    ImGui::InputText("Filter", m_Filter, sizeof m_Filter);
    ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.45f), true);
    for (Scene* s : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        if (ImGui::TreeNodeEx(s, ImGuiTreeNodeFlags_DefaultOpen, "%s", s->name().empty() ? "(scene)" : s->name().c_str())) {
            for (GameObject* go : s->GetRootGameObjects())
                if (Matches(*go, m_Filter)) DrawTree(*go);
            ImGui::TreePop();
        }
    }
    ImGui::EndChild();
    ImGui::BeginChild("inspector", ImVec2(0, 0), true);
    if (GameObject* go = m_Selected.Get()) DrawInspector(*go);
    else ImGui::TextDisabled("Select an object");
    ImGui::EndChild();
    ImGui::End();
}

void DebugOverlay::DrawTree(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_Selected.Get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    const bool open = ImGui::TreeNodeEx(&go, flags, "%s", go.name.c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked()) m_Selected = &go;
    if (open) {
        for (Transform* c : go.transform().Children())
            if (Matches(c->gameObject(), m_Filter)) DrawTree(c->gameObject());
        ImGui::TreePop();
    }
}

void DebugOverlay::DrawInspector(GameObject& go) {
    ImGui::Text("%s", go.name.c_str());
    ImGui::TextDisabled("tag %s  layer %d%s%s", go.tag.c_str(), go.layer, go.isStatic ? "  static" : "",
                        go.activeSelf() ? "" : "  inactive");
    const Transform& t = go.transform();
    const Vector3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    ImGui::Text("position %.2f %.2f %.2f", p.x, p.y, p.z);
    ImGui::Text("rotation %.1f %.1f %.1f", r.x, r.y, r.z);
    ImGui::Text("scale    %.2f %.2f %.2f", s.x, s.y, s.z);
    for (const auto& c : go.Components()) {
        if (c->IsPendingDestroy()) continue;
        const std::string name = ComponentRegistry::NameOf(*c);
        ImGui::PushID(c.get());
        if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            if (!c->enabled()) ImGui::TextDisabled("(disabled)");
            const ComponentType* type = ComponentRegistry::TypeOf(*c);
            if (!type || type->fields.empty()) ImGui::TextDisabled("no declared fields");
            else
                for (const FieldInfo& f : type->fields) {
                    const std::string value = f.ToText(*c);
                    ImGui::TextWrapped("%s: %s", f.name.c_str(), value.c_str());
                }
        }
        ImGui::PopID();
    }
}

}  // namespace engine
