/*
 * Keeps a copy of what the screen showed at the last look and answers questions about it, so
 * buttons, texts and gauges stay the same between two calls of Look. Questions about paths are
 * remembered per look, keyed by a counter that Look advances. Those about the player, the props
 * and the landmarks read the live scene instead, and may be newer than the screen copy.
 */
#include "bot/BotEyes.h"

#include <algorithm>

#include "engine/core/Engine.h"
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
    // A person reads the words and the gauges; where they stand does not matter to the bot.
    engine::UISystem::Look(screen, {.textRects = false, .textPaths = false, .imageRects = false});
    // Outdates every remembered path answer at once, without clearing the lists that hold them.
    ++m_Look;
    // Copied over the last look's lists, whose strings keep their room (the screen's lists keep theirs).
    m_Buttons.resize(screen.buttons.size());
    for (size_t i = 0; i < screen.buttons.size(); ++i) {
        const auto& b = screen.buttons[i];
        m_Buttons[i].path = b.path;
        m_Buttons[i].label = b.label;
        m_Buttons[i].rect = b.rect;
    }
    m_Texts.resize(screen.texts.size());
    for (size_t i = 0; i < screen.texts.size(); ++i) m_Texts[i] = screen.texts[i].label;
    m_ImagePaths.resize(screen.images.size());
    // Paths and fills share an index: GaugeFill finds a path and takes the fill at the same place,
    // so both lists must be sized and filled together.
    m_ImageFills.resize(screen.images.size());
    for (size_t i = 0; i < screen.images.size(); ++i) {
        m_ImagePaths[i] = screen.images[i].path;
        m_ImageFills[i] = screen.images[i].widget->fillAmount();
    }
    m_Joystick = screen.joysticks.empty() ? std::nullopt : std::optional<engine::Rect>(screen.joysticks.front().rect);
    m_Drag = screen.dragSurfaces.empty() ? std::nullopt : std::optional<engine::Rect>(screen.dragSurfaces.front().rect);
}

// Each word must occur somewhere in the path, in no set order, and the first such button wins. The
// pointer leads into m_Buttons, so it is good only until the next Look; null means no match.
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

// The whole label must match, unlike the path questions, which accept a part.
bool BotEyes::TextShown(const std::string& text) const {
    return std::find(m_Texts.begin(), m_Texts.end(), text) != m_Texts.end();
}

// Scans the paths at most once per look for each part asked. Asking for "AdCard" on six frames
// between two looks costs one scan and five lookups. Since the address alone can settle a match,
// `part` must not be a buffer whose letters change.
template <class Paths, class PathOf>
bool BotEyes::Answered(std::vector<Answer>& answers, uint64_t look, const char* part, const Paths& paths,
                       PathOf pathOf) {
    // The words come as literals: their address finds them, their letters only the first time.
    auto it = std::find_if(answers.begin(), answers.end(), [&](const Answer& a) { return a.asked == part; });
    // The same word written in another place may have another address; matching its letters keeps
    // it to one entry.
    if (it == answers.end())
        it = std::find_if(answers.begin(), answers.end(), [&](const Answer& a) { return a.words == part; });
    if (it == answers.end()) it = answers.insert(answers.end(), {part, part, 0, false});
    if (it->look != look) {
        it->asked = part;
        it->look = look;
        it->seen = std::any_of(paths.begin(), paths.end(),
                               [&](const auto& p) { return pathOf(p).find(part) != std::string::npos; });
    }
    return it->seen;
}

// Searches button paths only: a panel without a listed button is not found here.
bool BotEyes::AnyPath(const char* part) const {
    return Answered(m_PathAnswers, m_Look, part, m_Buttons, [](const SeenButton& b) -> const std::string& { return b.path; });
}

bool BotEyes::AnyImagePath(const char* part) const {
    return Answered(m_ImageAnswers, m_Look, part, m_ImagePaths, [](const std::string& p) -> const std::string& { return p; });
}

// Zero stands for an empty gauge and for one that is not shown; the caller cannot tell them apart.
float BotEyes::GaugeFill(const char* part) const {
    for (size_t i = 0; i < m_ImagePaths.size(); ++i)
        if (m_ImagePaths[i].find(part) != std::string::npos) return m_ImageFills[i];
    return 0.0f;
}

engine::GameObject* BotEyes::Me() const {
    const uint64_t hierarchy = engine::Engine::HierarchyClock(), parents = engine::Transform::ParentClock();
    engine::GameObject* me = m_Me.Get();
    // The search by name runs again only when the hierarchy or a parent link changed, or the
    // remembered object is going away or renamed. A failed search is remembered too, so null costs
    // nothing until a clock moves.
    if (hierarchy != m_MeHierarchy || parents != m_MeParents || (me && (me->IsPendingDestroy() || me->name != "YOU"))) {
        me = engine::GameObject::Find("YOU");
        m_Me = me;
        m_MeHierarchy = hierarchy;
        m_MeParents = parents;
    }
    return me;
}

std::optional<engine::Vector3> BotEyes::Landmark(const char* name) const {
    engine::GameObject* thing = engine::GameObject::Find(name);
    if (!thing) return std::nullopt;
    return thing->transform().position();
}

// The kind is the name of the first prop hanging under the player. Empty means no player or no
// prop worn, which the turn-over play reads as not frozen.
std::optional<std::string> BotEyes::MyPropKind() const {
    engine::GameObject* me = Me();
    if (!me) return std::nullopt;
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Prop"))
        if (p->transform().IsChildOf(me->transform())) return p->name;
    return std::nullopt;
}

// Positions are copies from this moment, while `object` is a bare pointer that does not keep the
// prop alive.
std::vector<SeenProp> BotEyes::AllProps() const {
    std::vector<SeenProp> out;
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Prop"))
        out.push_back({p->name, p->transform().position(), p});
    return out;
}

bool BotEyes::PropInView(const engine::Ref<engine::GameObject>& prop) const {
    // What the props' list holds, asked of this one alone.
    const engine::GameObject* p = prop.Get();
    if (!p || p->IsPendingDestroy() || !p->CompareTag("Prop") || !p->activeInHierarchy()) return false;
    engine::Engine& e = engine::Engine::Get();
    // A prop counts only in the active scene or the persistent one.
    return p->scene() == &e.ActiveScene() || p->scene() == &e.PersistentScene();
}

std::vector<SeenProp> BotEyes::RoomProps() const {
    std::vector<SeenProp> out;
    for (const SeenProp& p : AllProps()) {
        // Worn shapes sit under a character or a hider.
        const engine::GameObject& root = p.object->transform().root().gameObject();
        // A prop that is its own root stays; one whose topmost parent is tagged AI or Animal is
        // somebody's disguise and is left out.
        if (&root != p.object && (root.CompareTag("AI") || root.CompareTag("Animal"))) continue;
        out.push_back(p);
    }
    return out;
}

engine::Camera* BotEyes::Camera() const {
    return engine::Camera::main();
}

}  // namespace bot
