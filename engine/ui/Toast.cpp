/*
 * Keeps one toast for the whole process, built on first use and reused after that. Show sets the
 * text, restarts the countdown and activates the panel; Update counts down and hides it. The
 * component sits on the root canvas and hides only the panel below, so the next Show has just the
 * panel to switch back on.
 */
#include "engine/ui/Toast.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Ref<Toast> g_Toast;
constexpr int kToastSortingOrder = 32000;
}  // namespace

// With create false this only looks up an existing toast. Without an engine it returns null, which
// Show passes on to its caller.
Toast* Toast::Instance(bool create) {
    if (Toast* t = g_Toast.Get()) return t;
    if (!create || !Engine::Exists()) return nullptr;
    GameObject* root = GameObject::Create("ToastCanvas");
    Engine::Get().DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kToastSortingOrder;

    GameObject* panel = GameObject::Create("Toast");
    panel->transform().SetParent(&root->transform(), false);
    Image* back = panel->AddComponent<Image>();
    back->color = Color(0.1f, 0.1f, 0.1f, 0.85f);
    back->raycastTarget = false;  // a message never blocks the controls under it
    back->anchorMin = back->anchorMax = {0.5f, 0.0f};
    back->pivot = {0.5f, 0.0f};
    back->anchoredPosition = {0.0f, 80.0f};
    back->sizeDelta = {720.0f, 64.0f};

    GameObject* label = GameObject::Create("Message");
    label->transform().SetParent(&panel->transform(), false);
    Text* text = label->AddComponent<Text>();
    text->Stretch();
    text->color = Color::White();
    text->fontSize = 26.0f;
    text->alignment = TextAlign::MiddleCenter;

    Toast* toast = root->AddComponent<Toast>();
    toast->m_Text = text;
    // The panel stays hidden until Show has given it a text and a time.
    panel->SetActive(false);
    g_Toast = toast;
    return toast;
}

Toast* Toast::Show(std::string_view message, float seconds) {
    Toast* t = Instance(true);
    if (!t) return nullptr;
    t->m_Message = std::string(message);
    t->m_Text->text = t->m_Message;
    // Zero, negative and NaN times fall back to kShort. The time is replaced, not added to, so a
    // second message gets its own full duration.
    t->m_Remaining = seconds > 0.0f ? seconds : kShort;
    t->m_Text->transform().parent()->gameObject().SetActive(true);
    return t;
}

Toast* Toast::Current() {
    // Passes false so that merely asking does not build the canvas.
    Toast* t = Instance(false);
    if (!t || t->m_Remaining <= 0.0f) return nullptr;
    return t;
}

void Toast::Update() {
    if (m_Remaining <= 0.0f) return;
    // Real time: a paused game still lets the message go.
    m_Remaining -= Time::unscaledDeltaTime();
    if (m_Remaining <= 0.0f) {
        // Set to exactly zero so that remaining() does not report the small overshoot of the last
        // frame.
        m_Remaining = 0.0f;
        m_Text->transform().parent()->gameObject().SetActive(false);
    }
}

}  // namespace engine
