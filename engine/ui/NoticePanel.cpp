/*
 * Builds one notice panel on first use and then reuses it, hidden or shown, for each message. Show
 * fills in the texts and turns the panel on; the OK button or Dismiss turns it off. The component
 * sits on the canvas root and only the child panel is switched, so the component's own object
 * stays active between notices.
 */
#include "engine/ui/NoticePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Ref<NoticePanel> g_Notice;
// Above the game's screens, below the toast.
constexpr int kNoticeSortingOrder = 31000;

GameObject* Child(GameObject* parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    return go;
}
}  // namespace

NoticePanel* NoticePanel::Instance(bool create) {
    if (NoticePanel* n = g_Notice.Get()) return n;
    // Current passes false, so checking for a notice never builds the panel.
    if (!create || !Engine::Exists()) return nullptr;
    GameObject* root = GameObject::Create("NoticeCanvas");
    Engine::Get().DontDestroyOnLoad(root);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kNoticeSortingOrder;

    GameObject* panel = Child(root, "Notice");
    Image* back = panel->AddComponent<Image>();
    back->color = Color(0.45f, 0.08f, 0.06f, 0.94f);
    // The backing lets touches through; the OK button below still takes its own.
    back->raycastTarget = false;
    back->anchorMin = back->anchorMax = {0.5f, 1.0f};
    back->pivot = {0.5f, 1.0f};
    back->anchoredPosition = {0.0f, -16.0f};
    back->sizeDelta = {1000.0f, 150.0f};

    Text* title = Child(panel, "Title")->AddComponent<Text>();
    title->anchorMin = {0.0f, 1.0f};
    title->anchorMax = {1.0f, 1.0f};
    title->pivot = {0.5f, 1.0f};
    title->anchoredPosition = {0.0f, -8.0f};
    // The title is stretched across the panel, so -40 makes it 1000 - 40 = 960 wide, 20 in from
    // each side.
    title->sizeDelta = {-40.0f, 36.0f};
    title->fontSize = 28.0f;
    title->bold = true;
    title->color = Color::White();

    Text* message = Child(panel, "Message")->AddComponent<Text>();
    message->anchorMin = {0.0f, 0.0f};
    message->anchorMax = {1.0f, 1.0f};
    // 150 free on the left for OK, 20 on the right, 8 below, 46 above for the title.
    message->sizeDelta = {-170.0f, -54.0f};
    // Shifts the centre to suit the uneven margins: (150 - 20) / 2 = 65 across and (8 - 46) / 2 =
    // -19 up.
    message->anchoredPosition = {65.0f, -19.0f};
    message->fontSize = 20.0f;
    message->color = Color::White();
    message->alignment = TextAlign::MiddleLeft;

    GameObject* ok = Child(panel, "OK");
    Image* okBack = ok->AddComponent<Image>();
    okBack->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
    okBack->anchorMin = okBack->anchorMax = {0.0f, 0.0f};
    okBack->pivot = {0.0f, 0.0f};
    okBack->anchoredPosition = {20.0f, 20.0f};
    // Spans 20 to 130 from the panel's left, which ends short of the message's start at 150.
    okBack->sizeDelta = {110.0f, 56.0f};
    Button* button = ok->AddComponent<Button>();
    Text* okLabel = Child(ok, "Label")->AddComponent<Text>();
    okLabel->Stretch();
    okLabel->text = "OK";
    okLabel->fontSize = 26.0f;
    okLabel->bold = true;

    NoticePanel* notice = root->AddComponent<NoticePanel>();
    // Show and Dismiss use these pointers without a null check, so they are set before the notice
    // is stored in g_Notice.
    notice->m_TitleText = title;
    notice->m_MessageText = message;
    notice->m_Ok = button;
    // The listener holds a Ref and checks it at each click, not a bare pointer to the notice.
    button->onClick.AddListener([notice = Ref<NoticePanel>(notice)] {
        if (NoticePanel* n = notice.Get()) n->Dismiss();
    });
    panel->SetActive(false);
    g_Notice = notice;
    return notice;
}

NoticePanel* NoticePanel::Show(std::string_view title, std::string_view message) {
    NoticePanel* n = Instance(true);
    if (!n) return nullptr;
    // Copies the text, since the views need only stay valid during the call.
    n->m_Title = std::string(title);
    n->m_Message = std::string(message);
    n->m_TitleText->text = n->m_Title;
    n->m_MessageText->text = n->m_Message;
    n->m_Showing = true;
    // The panel is reached as the title's parent, here and in Dismiss, so the title must stay its
    // direct child.
    n->m_TitleText->transform().parent()->gameObject().SetActive(true);
    return n;
}

NoticePanel* NoticePanel::Current() {
    NoticePanel* n = Instance(false);
    // The object outlives a dismissed notice, so its existence alone does not mean one is showing.
    return n && n->m_Showing ? n : nullptr;
}

void NoticePanel::Dismiss() {
    // The title and message are kept; only the flag and the panel change.
    m_Showing = false;
    m_TitleText->transform().parent()->gameObject().SetActive(false);
}

}  // namespace engine
