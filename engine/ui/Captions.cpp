/*
 * Shows short timed lines of text in a fixed set of rows built once on first use. Post and Clear
 * change the list of lines and Update runs down their time; each then has Layout copy the list
 * into the rows. The list is ordered oldest first, and the rows hold no state of their own beyond
 * what Layout gives them.
 */
#include "engine/ui/Captions.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Ref<Captions> g_Captions;
// Above the game's screens and the ad cards (sounds go on under an ad), below the toasts.
constexpr int kCaptionSortingOrder = 31500;
// The distance from one row to the next; the backing is 4 less, which leaves a gap between rows.
constexpr float kRowHeight = 40.0f;
// Clear of the banner at the bottom edge.
constexpr float kBottom = 64.0f;
}  // namespace

Captions* Captions::Instance(bool create) {
    if (Captions* c = g_Captions.Get()) return c;
    // Clear and Showing pass false, so asking about captions never builds the canvas.
    if (!create || !Engine::Exists()) return nullptr;
    GameObject* root = GameObject::Create("CaptionCanvas");
    Engine::Get().DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kCaptionSortingOrder;
    Captions* captions = root->AddComponent<Captions>();
    for (int i = 0; i < kMaxLines; ++i) {
        GameObject* row = GameObject::Create("Caption" + std::to_string(i + 1));
        row->transform().SetParent(&root->transform(), false);
        Image* back = row->AddComponent<Image>();
        back->color = Color(0.0f, 0.0f, 0.0f, 0.72f);
        back->raycastTarget = false;  // a caption never blocks the controls under it
        back->anchorMin = back->anchorMax = {0.5f, 0.0f};
        back->pivot = {0.5f, 0.0f};
        back->sizeDelta = {760.0f, kRowHeight - 4.0f};

        GameObject* label = GameObject::Create("Line");
        label->transform().SetParent(&row->transform(), false);
        Text* text = label->AddComponent<Text>();
        text->Stretch();
        text->color = Color(1.0f, 0.95f, 0.7f, 1.0f);
        text->fontSize = 24.0f;
        text->alignment = TextAlign::MiddleCenter;
        text->raycastTarget = false;
        // Rows begin hidden, and Layout turns on those that have a line.
        row->SetActive(false);
        captions->m_Rows[i] = row;
        captions->m_Texts[i] = text;
    }
    g_Captions = captions;
    return captions;
}

void Captions::Post(std::string_view line, float seconds) {
    Captions* c = Instance(true);
    if (!c || line.empty()) return;
    // Zero or a negative time falls back to the default instead of making a line that goes at the
    // next update.
    const float time = seconds > 0.0f ? seconds : kSeconds;
    auto same = std::find_if(c->m_Lines.begin(), c->m_Lines.end(), [&](const Line& l) { return l.text == line; });
    // The old copy is removed and the line added at the end, so a repeated line also becomes the
    // newest and moves to the lowest row.
    if (same != c->m_Lines.end()) c->m_Lines.erase(same);
    c->m_Lines.push_back({std::string(line), time});
    // One line is added per call, so dropping one is enough to get back to the limit.
    if (c->m_Lines.size() > static_cast<size_t>(kMaxLines)) c->m_Lines.erase(c->m_Lines.begin());
    c->Layout();
}

void Captions::Clear() {
    if (Captions* c = Instance(false)) {
        c->m_Lines.clear();
        c->Layout();
    }
}

std::vector<std::string> Captions::Showing() {
    std::vector<std::string> out;
    if (Captions* c = Instance(false))
        for (const Line& l : c->m_Lines) out.push_back(l.text);
    return out;
}

void Captions::Update() {
    if (m_Lines.empty()) return;
    // Real time: a paused game still lets a caption go.
    const float dt = Time::unscaledDeltaTime();
    const size_t before = m_Lines.size();
    for (Line& l : m_Lines) l.remaining -= dt;
    m_Lines.erase(std::remove_if(m_Lines.begin(), m_Lines.end(), [](const Line& l) { return l.remaining <= 0.0f; }),
                  m_Lines.end());
    // Rows depend only on which lines exist, not on the time left, so they are redone only when a
    // line has gone.
    if (m_Lines.size() != before) Layout();
}

void Captions::Layout() {
    const size_t n = m_Lines.size();
    for (size_t i = 0; i < static_cast<size_t>(kMaxLines); ++i) {
        const bool used = i < n;
        if (used) {
            // The newest line sits lowest.
            m_Texts[i]->text = m_Lines[i].text;
            auto* back = m_Rows[i]->GetComponent<Image>();
            // With three lines the oldest sits at 64 + 2 * 40 = 144, the next at 104 and the
            // newest at 64.
            back->anchoredPosition = {0.0f, kBottom + static_cast<float>(n - 1 - i) * kRowHeight};
        }
        // Switches a row only when its state differs, so a row that stays in use is not activated
        // again.
        if (m_Rows[i]->activeSelf() != used) m_Rows[i]->SetActive(used);
    }
}

}  // namespace engine
