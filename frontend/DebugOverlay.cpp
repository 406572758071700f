/*
 * Draws a debug window with Dear ImGui and turns a game object into plain text sections. Draw
 * shows frame figures from a ring of past frame times, then a tree of two scenes cut down by a
 * name filter, then an inspector for the selected object. A click in the tree sets the selection,
 * which the inspector reads later in the same call. Inspect makes no ImGui call, so its text can
 * be had without an open frame; DrawInspector only lays that text out.
 */
#include "frontend/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Rounding noise and negative zero would print as "-0.00".
float Tidy(float v) {
    // The limit is half a step of the second decimal: -0.004 becomes 0, while -0.006 passes and
    // prints as -0.01.
    return std::fabs(v) < 0.005f ? 0.0f : v;
}

// Searches the object and everything below it, so the parents of a match stay in the tree and lead
// to it. Case counts.
bool Matches(const GameObject& go, const char* filter) {
    if (!filter[0]) return true;
    if (go.name.str().find(filter) != std::string::npos) return true;
    for (Transform* c : go.transform().Children())
        if (Matches(c->gameObject(), filter)) return true;
    return false;
}
}  // namespace

void DebugOverlay::Record(float frameMs) {
    m_History[m_Next] = frameMs;
    // After the step m_Next is the oldest slot, the next to be overwritten. Draw passes it to
    // PlotLines as the offset, so the graph runs from oldest to newest.
    m_Next = (m_Next + 1) % m_History.size();
}

void DebugOverlay::Draw(Engine& engine, const FrameInfo& info) {
    if (!m_Visible) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 600), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.88f);
    // A collapsed window returns false, yet ImGui still needs the matching End. The close button
    // clears m_Visible through the pointer.
    if (!ImGui::Begin("Debug (F1)", &m_Visible)) {
        ImGui::End();
        return;
    }
    float worst = 0.0f, sum = 0.0f;
    for (float v : m_History) {
        worst = std::max(worst, v);
        sum += v;
    }
    ImGui::Text("Frame %.2f ms   mean %.2f ms   worst %.2f ms", info.frameMs,
                sum / static_cast<float>(m_History.size()), worst);
    // The scale reaches at least 16.7 ms, so jitter among quick frames does not fill the graph; a
    // 40 ms spike raises the top to 40.
    ImGui::PlotLines("##frames", m_History.data(), static_cast<int>(m_History.size()), static_cast<int>(m_Next),
                     nullptr, 0.0f, std::max(worst, 16.7f), ImVec2(-1, 50));
    ImGui::Text("Objects %zu   components %zu", engine.ObjectCount(), engine.Components().size());
    ImGui::Text("Draw calls %d   instances %zu   shadows %zu", info.drawCalls, info.instances, info.shadows);
    ImGui::Text("Widgets %d   thumbnails %zu   voices %zu", info.widgets, info.thumbnails, info.voices);
    ImGui::Text("Scene \"%s\"   time %.2f s   scale %.2f", engine.ActiveScene().name().c_str(), engine.TimeData().time,
                engine.TimeData().timeScale);
    ImGui::Separator();
    ImGui::InputText("Filter", m_Filter, sizeof m_Filter);
    ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.45f), true);
    for (Scene* s : {&engine.ActiveScene(), &engine.PersistentScene()}) {
        // The scene's address is the node's ID, so scenes with equal or empty names keep separate
        // open states.
        if (ImGui::TreeNodeEx(s, ImGuiTreeNodeFlags_DefaultOpen, "%s",
                              s->name().empty() ? "(scene)" : s->name().c_str())) {
            for (GameObject* go : s->GetRootGameObjects())
                if (Matches(*go, m_Filter)) DrawTree(*go);
            ImGui::TreePop();
        }
    }
    ImGui::EndChild();
    ImGui::BeginChild("inspector", ImVec2(0, 0), true);
    if (GameObject* go = m_Selected.Get())
        DrawInspector(*go);
    else
        ImGui::TextDisabled("Select an object");
    ImGui::EndChild();
    ImGui::End();
}

void DebugOverlay::DrawTree(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_Selected.Get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    // The colour is popped before the children are drawn, so each row picks its own.
    if (!go.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    const bool open = ImGui::TreeNodeEx(&go, flags, "%s", go.name.c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the last item submitted, so it has to come before the children are drawn.
    if (ImGui::IsItemClicked()) m_Selected = &go;
    if (open) {
        for (Transform* c : go.transform().Children())
            if (Matches(c->gameObject(), m_Filter)) DrawTree(c->gameObject());
        ImGui::TreePop();
    }
}

std::vector<DebugOverlay::Section> DebugOverlay::Inspect(const GameObject& go) {
    std::vector<Section> out;
    char buf[160];
    Section self;
    self.title = go.name;
    self.enabled = go.activeInHierarchy();
    std::snprintf(buf, sizeof buf, "tag %s  layer %d%s%s", go.tag.c_str(), go.layer, go.isStatic ? "  static" : "",
                  go.activeSelf() ? "" : "  inactive");
    self.lines.emplace_back(buf);
    const Transform& t = go.transform();
    const Vector3 p = t.localPosition(), r = t.localEulerAngles(), sc = t.localScale();
    std::snprintf(buf, sizeof buf, "position %.2f %.2f %.2f", Tidy(p.x), Tidy(p.y), Tidy(p.z));
    self.lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "rotation %.1f %.1f %.1f", Tidy(r.x), Tidy(r.y), Tidy(r.z));
    self.lines.emplace_back(buf);
    std::snprintf(buf, sizeof buf, "scale %.2f %.2f %.2f", Tidy(sc.x), Tidy(sc.y), Tidy(sc.z));
    self.lines.emplace_back(buf);
    out.push_back(std::move(self));
    for (const auto& c : go.Components()) {
        // A component waiting for destruction is still in the list, but is not shown.
        if (c->IsPendingDestroy()) continue;
        Section s;
        s.title = ComponentRegistry::NameOf(*c);
        s.enabled = c->enabled();
        const ComponentType* type = ComponentRegistry::TypeOf(*c);
        // A component without a registered type keeps its section with no lines, which
        // DrawInspector reports as having no declared fields.
        if (type)
            for (const FieldInfo& f : type->fields) s.lines.push_back(f.name + ": " + f.ToText(*c));
        out.push_back(std::move(s));
    }
    return out;
}

void DebugOverlay::DrawInspector(GameObject& go) {
    const std::vector<Section> sections = Inspect(go);
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        // Two components of one type give equal header labels; the index keeps their ImGui IDs
        // apart.
        ImGui::PushID(static_cast<int>(i));
        if (i == 0) {
            ImGui::Text("%s%s", s.title.c_str(), s.enabled ? "" : " (inactive)");
            for (const std::string& line : s.lines) ImGui::TextDisabled("%s", line.c_str());
        } else if (ImGui::CollapsingHeader(s.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            if (!s.enabled) ImGui::TextDisabled("(disabled)");
            if (s.lines.empty()) ImGui::TextDisabled("no declared fields");
            for (const std::string& line : s.lines) ImGui::TextWrapped("%s", line.c_str());
        }
        ImGui::PopID();
    }
}

}  // namespace engine
