/*
 * Looks up, switches and populates game objects while keeping the engine's indexes in step with
 * them. Assigning a name or tag updates the matching index along with the stored text, and the
 * static lookups read those indexes, then filter by scene, liveness and active state. Attaching
 * components, toggling activity and reparenting change the object first, then hand over to the
 * engine, which reads the new state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string n) : name(*this, std::move(n)) {}
GameObject::~GameObject() {
    if (name.m_Indexed && Engine::Exists()) Engine::Get().Unname(*this);
    // Retagging to the untagged value takes the object out of the tag index, so no pointer to it
    // stays behind.
    if (tag != GameObjectTag::kUntagged && Engine::Exists()) Engine::Get().Retag(*this, tag.str(), GameObjectTag::kUntagged);
}

GameObjectTag& GameObjectTag::operator=(std::string t) {
    if (t == m_Value) return *this;
    // Runs while m_Value still holds the old tag, since the index needs both the old and the new
    // one.
    if (Engine::Exists()) Engine::Get().Retag(m_Owner, m_Value, t);
    m_Value = std::move(t);
    // What listens to contacts with this object may react differently now.
    Engine::NoteHierarchyChange();
    return *this;
}

GameObjectName& GameObjectName::operator=(std::string n) {
    if (n == m_Value) return *this;
    const bool indexed = m_Indexed && Engine::Exists();
    // The index is keyed by the name's hash, so the entry goes while the old name is in place and
    // returns under the new one.
    if (indexed) Engine::Get().Unname(m_Owner);
    m_Value = std::move(n);
    if (indexed) Engine::Get().Name(m_Owner);
    return *this;
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    return Engine::Get().CreateObject(std::move(name), scene);
}

static bool Live(const GameObject& go) {
    return go.Life()->alive && !go.IsPendingDestroy();
}

// The first a walk of the active scene, then the persistent one, would find.
GameObject* GameObject::Find(std::string_view name) {
    Engine& e = Engine::Get();
    Scene* active = &e.ActiveScene();
    Scene* persistent = &e.PersistentScene();
    GameObject* best = nullptr;
    e.ForEachNamed(name, [&](GameObject* o) {
        if ((o->m_Scene != active && o->m_Scene != persistent) || !Live(*o) || !o->activeInHierarchy()) return;
        if (!best) {
            best = o;
            return;
        }
        const bool oFirst = o->m_Scene == active, bestFirst = best->m_Scene == active;
        // Active scene wins, then the lower order: an active object with order 9 beats a
        // persistent one with order 2, but loses to an active one with order 4.
        if (oFirst != bestFirst ? oFirst : o->m_SceneOrder < best->m_SceneOrder) best = o;
    });
    return best;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : FindGameObjectsWithTag(tag)) return o;
    return nullptr;
}

// Active scene first, then the persistent one, each in its own order, as a walk of the two would find them.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Engine& e = Engine::Get();
    Scene* active = &e.ActiveScene();
    Scene* persistent = &e.PersistentScene();
    std::vector<GameObject*> out;
    if (tag == GameObjectTag::kUntagged) {
        // Most objects: the index does not keep them.
        for (Scene* s : {active, persistent})
            for (auto& o : s->Objects())
                if (o->tag == tag && Live(*o) && o->activeInHierarchy()) out.push_back(o.get());
        return out;
    }
    for (GameObject* o : e.Tagged(tag))
        if ((o->m_Scene == active || o->m_Scene == persistent) && Live(*o) && o->activeInHierarchy())
            out.push_back(o);
    // The index has no particular order, so sorting makes results repeatable.
    std::sort(out.begin(), out.end(), [active](const GameObject* a, const GameObject* b) {
        const bool aFirst = a->m_Scene == active, bFirst = b->m_Scene == active;
        if (aFirst != bFirst) return aFirst;
        return a->m_SceneOrder < b->m_SceneOrder;
    });
    return out;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the whole branch below it inactive.
    for (const Transform* t = &m_Transform; t; t = t->parent())
        if (!t->gameObject().m_ActiveSelf) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (m_ActiveSelf == on) return;
    m_ActiveSelf = on;
    Engine::NoteHierarchyChange();
    Engine::Get().RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->m_Owner = this;
    Component* raw = c.get();
    // Dereferencing gives the component's concrete type, not Component.
    raw->m_TypeId = detail::ComponentTypeIdOf(typeid(*raw));
    m_Components.push_back(std::move(c));
    Engine& e = Engine::Get();
    e.RegisterComponent(raw);
    // Activation waits for the build to close; m_InBuild also covers an object still awaiting its
    // creation call-backs.
    if (e.Building() || m_InBuild) {
        e.AddToBuild(*this);
        return;
    }
    if (activeInHierarchy()) e.ActivateComponents(*this);
}

void GameObject::OnParentChanged() {
    Engine& e = Engine::Get();
    Transform* p = m_Transform.parent();
    // A child follows its new parent's scene; an object left without a parent stays where it is.
    if (p && p->gameObject().m_Scene != m_Scene) e.MoveToScene(*this, *p->gameObject().m_Scene);
    e.RefreshActive(*this);
}

}  // namespace engine
