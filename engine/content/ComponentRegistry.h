#pragma once
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/ComponentFields.h"
#include "engine/content/ComponentType.h"
#include "engine/content/FieldInfo.h"

namespace engine {

class Component;

// Every component type content can name, registered once with its designer fields.
// Read side (the loader, the debug inspector):
//   const ComponentType* t = ComponentRegistry::TypeOf(component);
//   for (const FieldInfo& f : t->fields) show(f.name, f.ToText(component));
class ComponentRegistry {
public:
    // Registers T under `typeName` (again: starts its field list afresh) and returns the declaration.
    template <class T>
    static ComponentFields<T> Declare(std::string typeName) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType& t = Slot(typeName, typeid(T));
        t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        t.isInstance = [](const Component& c) { return ComponentCast<const T>(&c) != nullptr; };
        t.contactListening = Component::ContactListeningOf<T>();
        t.reactsTo = T::kReactsTo;
        return ComponentFields<T>(t);
    }

    static const ComponentType* Find(std::string_view typeName);
    static const ComponentType* Find(std::type_index type);
    // The registered type of a live component: its exact type, else the nearest registered base.
    static const ComponentType* TypeOf(const Component& c);
    // Registered name of a type, else its C++ name.
    static std::string NameOf(std::type_index type);
    // Registered name of the component's type, else its C++ name.
    static std::string NameOf(const Component& c);
    // All registered types, in registration order.
    static std::vector<const ComponentType*> Types();
    // Changes whenever a type is declared (again): what was read against the old declarations is stale.
    static uint64_t Generation();

private:
    static ComponentType& Slot(const std::string& name, std::type_index type);
};

template <class T>
template <class Base>
ComponentFields<T>& ComponentFields<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const ComponentType* base = ComponentRegistry::Find(typeid(Base));
    assert(base && "declare the base type before the types that inherit its fields");
    if (!base) return *this;
    for (const auto& f : base->fields) m_Type->fields.push_back(f);
    for (const auto& v : base->validators) m_Type->validators.push_back(v);
    return *this;
}

}  // namespace engine
