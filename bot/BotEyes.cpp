#include "bot/BotEyes.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace bot {

void BotEyes::Look() {
    engine::VisibleScreen& screen = m_Screen;
    engine::UISystem::Look(screen);
    m_Buttons.clear();
    for (auto& b : screen.buttons) m_Buttons.push_back({std::move(b.path), std::move(b.label), b.rect});
    m_Texts.clear();
    for (auto& t : screen.texts) m_Texts.push_back(std::move(t.label));
    m_ImagePaths.clear();
    m_ImageFills.clear();
    m_ImageAnswers.clear();
    for (auto& i : screen.images) {
        m_ImagePaths.push_back(std::move(i.path));
        m_ImageFills.push_back(i.widget->fillAmount());
    }
    m_Joystick = screen.joysticks.empty() ? std::nullopt : std::optional<engine::Rect>(screen.joysticks.front().rect);
    m_Drag = screen.dragSurfaces.empty() ? std::nullopt : std::optional<engine::Rect>(screen.dragSurfaces.front().rect);
}

const SeenButton* BotEyes::FindButton(std::initializer_list<const char*> words) const {
    for (const auto& b : m_Buttons) {
        bool all = true;
        for (const char* w : words)
            if (b.path.find(w) == std::string::npos) all = false;
        if (all) return &b;
    }
    return nullptr;
}

std::vector<const SeenButton*> BotEyes::ButtonsUnder(const char* pathPart) const {
    std::vector<const SeenButton*> out;
    for (const auto& b : m_Buttons)
        if (b.path.find(pathPart) != std::string::npos) out.push_back(&b);
    return out;
}

bool BotEyes::TextShown(const std::string& text) const {
    return std::find(m_Texts.begin(), m_Texts.end(), text) != m_Texts.end();
}

bool BotEyes::AnyPath(const char* part) const {
    return std::any_of(m_Buttons.begin(), m_Buttons.end(),
                       [&](const SeenButton& b) { return b.path.find(part) != std::string::npos; });
}

bool BotEyes::AnyImagePath(const char* part) const {
    // The same few panels are asked about every frame between two looks: each answered once a look.
    for (const auto& [asked, seen] : m_ImageAnswers)
        if (asked == part) return seen;
    const bool seen = std::any_of(m_ImagePaths.begin(), m_ImagePaths.end(),
                                  [&](const std::string& p) { return p.find(part) != std::string::npos; });
    m_ImageAnswers.emplace_back(part, seen);
    return seen;
}

float BotEyes::GaugeFill(const char* part) const {
    for (size_t i = 0; i < m_ImagePaths.size(); ++i)
        if (m_ImagePaths[i].find(part) != std::string::npos) return m_ImageFills[i];
    return 0.0f;
}

engine::GameObject* BotEyes::Me() const {
    return engine::GameObject::Find("YOU");
}

std::optional<engine::Vector3> BotEyes::Landmark(const char* name) const {
    engine::GameObject* thing = engine::GameObject::Find(name);
    if (!thing) return std::nullopt;
    return thing->transform().position();
}

std::optional<std::string> BotEyes::MyPropKind() const {
    engine::GameObject* me = Me();
    if (!me) return std::nullopt;
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Prop"))
        if (p->transform().IsChildOf(me->transform())) return p->name;
    return std::nullopt;
}

std::vector<SeenProp> BotEyes::AllProps() const {
    std::vector<SeenProp> out;
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Prop"))
        out.push_back({p->name, p->transform().position(), p});
    return out;
}

bool BotEyes::PropInView(const engine::GameObject* prop) const {
    const auto props = engine::GameObject::FindGameObjectsWithTag("Prop");
    return std::find(props.begin(), props.end(), prop) != props.end();
}

std::vector<SeenProp> BotEyes::RoomProps() const {
    std::vector<SeenProp> out;
    for (const SeenProp& p : AllProps()) {
        // Worn shapes sit under a character or a hider.
        const engine::GameObject& root = p.object->transform().root().gameObject();
        if (&root != p.object && (root.CompareTag("AI") || root.CompareTag("Animal"))) continue;
        out.push_back(p);
    }
    return out;
}

engine::Camera* BotEyes::Camera() const {
    return engine::Camera::main();
}

}  // namespace bot
