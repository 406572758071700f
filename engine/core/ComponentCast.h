#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

namespace detail {

// Dense ids for the concrete component types met so far (1 on; 0 is "not yet known").
uint32_t ComponentTypeIdOf(const std::type_info& type);

// For one target type: whether each concrete type is one (1), is not (0), or has not been asked (-1).
// A lookup then costs an array read instead of a dynamic_cast with its type-name comparisons.
template <class T>
struct ComponentMatches {
    static inline std::vector<int8_t> table;
};

}  // namespace detail

// `dynamic_cast<T*>(c)` for components, answered from the type id the component got when attached.
template <class T, class C>
T* ComponentCast(C* c) {
    if (!c) return nullptr;
    using Target = std::remove_const_t<T>;
    if constexpr (!std::is_base_of_v<Component, Target> || std::is_same_v<Target, Component>) {
        return dynamic_cast<T*>(c);
    } else {
        const uint32_t id = c->TypeId();
        if (id == 0) return dynamic_cast<T*>(c);
        auto& table = detail::ComponentMatches<Target>::table;
        if (id >= table.size()) table.resize(id + 1, int8_t{-1});
        int8_t& known = table[id];
        if (known < 0) known = dynamic_cast<T*>(c) ? 1 : 0;
        return known ? static_cast<T*>(c) : nullptr;
    }
}

}  // namespace engine
