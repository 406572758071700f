#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

// The one live scene component of type T. A derived component records itself when
// it is created (Register in its Awake); a destroyed one reads as empty, and the
// next lookup finds the component of the scene loaded since. `Base` is the component
// class T builds on (a shared base of two sister components), engine::Component by default.
template <class T, class Base = engine::Component>
class SingletonX : public Base {
public:
    static T* Instance() {
        if (T* live = m_Instance.Get()) return live;
        m_Instance = engine::Engine::Get().FindObjectOfType<T>();
        return m_Instance.Get();
    }

protected:
    // Records self unless a live instance is already recorded.
    static void Register(T* self) {
        if (!m_Instance) m_Instance = engine::Ref<T>(self);
    }

    static inline engine::Ref<T> m_Instance;
};
