#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObjectName.h"
#include "engine/core/GameObjectTag.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // Created in the active scene (or `scene`), active, at the origin.
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    GameObjectName name;
    GameObjectTag tag{*this};
    int layer = 0;
    // Static scenery: it never moves, and the navigation mesh is built from it.
    bool isStatic = false;

    Transform& transform() { return m_Transform; }
    const Transform& transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->m_ContactListening = Component::ContactListeningOf<T>();
        static_cast<Component*>(raw)->m_ReactsTo = &T::kReactsTo;
        static_cast<Component*>(raw)->m_SkipPasses = Component::PassesSkippedBy<T>();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->IsPendingDestroy())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (!c->IsPendingDestroy())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &m_Transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class GameObjectTag;
    friend class GameObjectName;
    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    // For a dead object the engine has already taken out of the tag index: its destructor leaves it alone.
    void ForgetTag() { tag.m_Value = GameObjectTag::kUntagged; }
    void ForgetName() { name.m_Indexed = false; }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_Transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform m_Transform{this};
    std::vector<std::unique_ptr<Component>> m_Components;
    Scene* m_Scene = nullptr;
    uint64_t m_SceneOrder = 0;  // rises with each object added to a scene's list: the lists' order
    bool m_ActiveSelf = true;
    bool m_InBuild = false;  // waiting for its creation call-backs
    // Taken into a batch of DestroyNow (which destroys every object it takes): a scene's unload
    // finds each once without a set of thousands.
    bool m_InDestroyBatch = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_Owner->GetComponent<T>();
}

}  // namespace engine
